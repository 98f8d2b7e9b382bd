#include "scenes/GameScreenLayout.h"

#include <algorithm>
#include <string>

#include "engine/Object.h"
#include "scenes/SceneKit.h"

namespace scenes {

using engine::Object;
using engine::Placement;
using engine::Vec2;

namespace {

// Sizes in screen units. A portrait phone 360 px wide shows a unit as a third of a pixel, one
// 320 px wide a little less, so 140 units keep a target above 44 px at 360 and 40 px at 320.
constexpr Vec2 kCorner{220, 140};  // Menu and Pause
constexpr Vec2 kCornerWide{200, 110};
// A tool is a plate with its caption written on it at the bottom; landscape has a narrower
// column, whose units are bigger pixels.
constexpr Vec2 kTool{168, 196};
constexpr float kToolSlot = 176;  // from one tool to the next: six fit across the width
constexpr Vec2 kToolLandscape{126, 170};
constexpr float kToolSlotLandscape = 133;  // six in the column
constexpr float kMargin = 20;
// The board keeps clear of the screen's side edges, where phones take a swipe for going back:
// 28 units are at least 8 px on any phone down to 320 px across (and in landscape).
constexpr float kBoardEdge = 28;
constexpr float kBoardSide = 1080 - 2 * kBoardEdge;
constexpr float kGap = 16;
constexpr float kKeyGap = 6;  // around each number key
// Cells as big as the box step, so the board's cells touch inside a box (the cell picture
// draws its own edge), and notes a quarter larger than built (at least 11 px at 360 across).
constexpr Vec2 kCell{110, 110};
constexpr float kNoteScale = 1.25f;
constexpr float kNoteStep = 35;
// The hint's words a little smaller in landscape's column, and half as large on a wide screen,
// whose units are the biggest pixels (still 15 px at 768 across).
constexpr float kHintScaleLandscape = 0.85f;
constexpr float kHintScaleWide = 0.5f;

// Portrait: the pad's top at 0.3 of the screen's height less this, the tools' centre standing
// on it; wide: the pad along the bottom, as tall as this, and the tools on it.
constexpr float padTopPortrait = -240;
constexpr float toolsPortrait = padTopPortrait + kGap + kTool.y / 2;
constexpr float padTopWide = kMargin + 130;
constexpr float toolsWide = padTopWide + kGap + kTool.y / 2;

// The level and the clock are written in boxes this wide, scaled to the room beside the lives:
// wide enough for the longest level name in any language (Polish, 417 units) and for "Very Hard"
// or the clock at a third larger text (labels follow the browser's font size that far, 389).
constexpr float kStatusBox = 444;
constexpr float kLivesHalf = 80 + 32;  // the outer icons' centres and half their width

// The three status items in one row, centred on x in its parent, `half` wide at each side: the
// lives (at `livesScale`) in the middle, the level and the clock each in the room left at one
// side of them, so that neither wraps nor runs into the lives. A portrait or wide screen's row
// spans the screen less its margins, the level a tenth smaller than built; landscape's column is
// narrower (800 units), so there the lives are a quarter smaller and the level smaller still.
void statusRow(Vec2 anchor, float y, float half, float livesScale, float gap, Placement (&out)[3]) {
  const float side = half - kLivesHalf * livesScale - gap;  // the room at each side, on the screen
  out[0] = at(anchor, {-half + side / 2, y}, Vec2{kStatusBox, 80});
  out[0].scale = side / kStatusBox;
  out[1] = at(anchor, {0, y}, Vec2{260, 80});
  if (livesScale != 1) out[1].scale = livesScale;
  out[2] = at(anchor, {half - side / 2, y}, Vec2{kStatusBox, 80});
  out[2].scale = side / kStatusBox;
}

// The pad's keys in rows of `perRow`, the last row centred, each key filling its share.
Placement keyIn(int index, int perRow, int rows, int count) {
  int row = index / perRow, col = index % perRow;
  int inRow = row == rows - 1 ? count - row * perRow : perRow;
  float shift = static_cast<float>(perRow - inRow) / 2;
  float x0 = (static_cast<float>(col) + shift) / static_cast<float>(perRow);
  float x1 = (static_cast<float>(col) + shift + 1) / static_cast<float>(perRow);
  float y1 = 1 - static_cast<float>(row) / static_cast<float>(rows);
  float y0 = 1 - static_cast<float>(row + 1) / static_cast<float>(rows);
  return spanning({x0, y0}, {x1, y1}, {kKeyGap, kKeyGap}, {-kKeyGap, -kKeyGap});
}

void placeKeys(Object& pad, int portraitPerRow, int landscapePerRow, int widePerRow) {
  int count = static_cast<int>(pad.childCount());
  auto rows = [count](int perRow) { return (count + perRow - 1) / perRow; };
  for (int i = 0; i < count; ++i) {
    Object& key = *pad.child(static_cast<size_t>(i));
    placeIn(key, keyIn(i, portraitPerRow, rows(portraitPerRow), count),
            keyIn(i, landscapePerRow, rows(landscapePerRow), count), keyIn(i, widePerRow, rows(widePerRow), count));
    // The key's own label fills it; labels added later place themselves.
    if (Object* label = key.findChild(key.name() + "Label")) placeIn(*label, spanning({0, 0}, {1, 1}));
    // Its count of cells still to fill in the top right corner.
    if (Object* left = key.findChild(key.name() + "Left")) placeIn(*left, at({1, 1}, {-28, -28}, Vec2{48, 48}));
  }
}

// A tool row centred on anchor + (0, y): each tool in its slot, whatever their number.
Placement toolAt(size_t index, size_t count, Vec2 anchor, float y, Vec2 size, float slot) {
  float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * slot;
  return at(anchor, {x, y}, size);
}

}  // namespace

void thumbSized(Object& control, float width, float height) {
  engine::Vec3 p = control.localPosition();
  Vec2 size = control.rectSize();
  placeIn(control, at({0.5f, 0.5f}, {p.x, p.y}, Vec2{std::max(size.x, width), std::max(size.y, height)}));
}

void placeWinPanel(Object& panel) {
  Object* card = panel.findChild("WinCard");
  if (card == nullptr) return;
  // Portrait and wide: a low, wide card over the tools and the pad, up to the tools' top edge
  // under the board: in portrait it covers them whole (at least 528 units tall, for parts that
  // take 485), on a wide screen it is shrunk to fit. Landscape: the card as built, in the column.
  const Vec2 compact{1000, 560};
  Placement portrait = spanning({0, 0}, {1, 0.3f}, {24, kMargin}, {-24, toolsPortrait + kTool.y / 2});
  Placement wide = fitting({0, 0}, {1, 0}, {24, kMargin}, {-24, toolsWide + kTool.y / 2}, 1.0f);
  wide.size = compact;
  // The foot hangs 160 units below the built card: the column leaves it that much room.
  Placement landscape = fitting({0.56f, 0}, {1, 1}, {24, 24 + 160}, {-24, -24}, 1.0f);
  landscape.size = card->rectSize();
  placeIn(*card, portrait, landscape, wide);

  // Inside the low card: the title, the time, the best and how the game went over the three
  // actions side by side, with no foot. In the column, every part stands as built.
  struct Part {
    const char* name;
    Vec2 at, size;
  };
  const Part parts[] = {
      {"WinTitle", {0, 200}, {780, 120}},     {"WinTime", {0, 100}, {600, 90}},
      {"WinBest", {0, 35}, {760, 60}},        {"WinMistakes", {-190, -30}, {360, 56}},
      {"WinHints", {190, -30}, {360, 56}},    {"WinExit", {-290, -185}, {340, 150}},
      {"WinNewGame", {45, -185}, {290, 150}}, {"WinShare", {335, -185}, {250, 150}},
      {"WinCardFoot", {0, 0}, {0, 0}},
  };
  for (const Part& part : parts) {
    Object* o = card->findChild(part.name);
    if (o == nullptr) continue;
    const engine::Vec3 built = o->localPosition();
    const Placement low = at({0.5f, 0.5f}, part.at, part.size);
    const Placement* column = o->placement(engine::Variant::Landscape);
    placeIn(*o, low, column ? *column : at({0.5f, 0.5f}, {built.x, built.y}, o->rectSize()), low);
  }
}

void placeGameScreen(const GameScreenParts& p) {
  // Top corners: Menu and Pause. In landscape they stand over the column beside the board.
  const Vec2 column{0.78f, 1};  // landscape: the centre of the column right of the board
  const float columnHalf = 400;
  auto corner = [](Vec2 size) { return -kMargin - size.y / 2; };
  placeIn(*p.menu, at({0, 1}, {kMargin + kCorner.x / 2, corner(kCorner)}, kCorner),
          at(column, {-columnHalf + kCorner.x / 2, corner(kCorner)}, kCorner),
          at({0, 1}, {kMargin + kCornerWide.x / 2, corner(kCornerWide)}, kCornerWide));
  placeIn(*p.pause, at({1, 1}, {-kMargin - kCorner.x / 2, corner(kCorner)}, kCorner),
          at(column, {columnHalf - kCorner.x / 2, corner(kCorner)}, kCorner),
          at({1, 1}, {-kMargin - kCornerWide.x / 2, corner(kCornerWide)}, kCornerWide));

  // The status row under them; everything below it is measured from where it ends.
  const float statusY = -kMargin - kCorner.y - 60, statusWideY = -kMargin - kCornerWide.y - 60;
  Placement portrait[3], landscape[3], wide[3];
  statusRow({0.5f, 1}, statusY, 540 - kMargin, 1, 8, portrait);
  statusRow(column, statusY, columnHalf, 0.75f, 12, landscape);
  statusRow({0.5f, 1}, statusWideY, 540 - kMargin, 1, 8, wide);
  Object* status[3] = {p.difficulty, p.lives, p.clock};
  for (int i = 0; i < 3; ++i) placeIn(*status[i], portrait[i], landscape[i], wide[i]);
  const float underStatus = statusY - 50, underStatusWide = statusWideY - 50;

  // Portrait: the pad along the bottom grows with the screen's height (its top at 0.3 of it,
  // 336 units up on a 1920 screen); the tools stand on it and the board on them, as wide as the
  // narrowest portrait screen lets it be (1080 units, the shortest 1920, whose status row it just
  // clears). What a taller screen has to spare lies over the board, for the hint's words.
  // Landscape: the board fills the height at the left, everything else in the column right.
  // Wide: one row of keys along the bottom, the tools over it, the board as large as fits.
  const float toolsLandscape = underStatus - kGap - kToolLandscape.y / 2;  // from the top
  const float padTopLandscape = toolsLandscape - kToolLandscape.y / 2 - kGap;
  const float boardLow = toolsPortrait + kTool.y / 2 + kGap,
              boardHigh = boardLow + kBoardSide;  // over 0.3 of the height
  Placement boardPortrait = fitting({0, 0.3f}, {1, 0.3f}, {kBoardEdge, boardLow}, {-kBoardEdge, boardHigh});
  Placement boardLandscape = fitting({0, 0}, {0.56f, 1}, {kBoardEdge, kMargin}, {-kMargin, -kMargin});
  Placement boardWide =
      fitting({0, 0}, {1, 1}, {kBoardEdge, toolsWide + kTool.y / 2 + kGap}, {-kBoardEdge, underStatusWide});
  placeIn(*p.boardPanel, boardPortrait, boardLandscape, boardWide);
  placeIn(*p.board, boardPortrait, boardLandscape, boardWide);

  Placement cell;
  cell.size = kCell;
  cell.place = false;  // the board places its cells
  placeIn(*p.cell, cell);
  for (int k = 0; k < 9; ++k) {
    Object* note = p.cell->findChild("Note" + std::to_string(k + 1));
    if (note == nullptr) continue;
    float x = static_cast<float>(k % 3 - 1) * kNoteStep, y = static_cast<float>(1 - k / 3) * kNoteStep;
    Placement n = at({0.5f, 0.5f}, {x, y});
    n.scale = kNoteScale;
    placeIn(*note, n);
  }

  // A tool's caption lies on the plate's lower part, as wide as the plate.
  auto placeCaption = [](Object& tool) {
    if (Object* caption = tool.findChild(tool.name() + "Label")) {
      Placement small = spanning({0, 0}, {1, 0}, {2, 10}, {-2, 52});
      small.scale = 0.78f;  // the narrower landscape plate takes a smaller caption
      placeIn(*caption, spanning({0, 0}, {1, 0}, {4, 12}, {-4, 62}), small,
              spanning({0, 0}, {1, 0}, {4, 12}, {-4, 62}));
    }
  };
  for (size_t i = 0; i < p.tools.size(); ++i) {
    Object& tool = *p.tools[i];
    size_t n = p.tools.size();
    placeIn(tool, toolAt(i, n, {0.5f, 0.3f}, toolsPortrait, kTool, kToolSlot),
            toolAt(i, n, column, toolsLandscape, kToolLandscape, kToolSlotLandscape),
            toolAt(i, n, {0.5f, 0}, toolsWide, kTool, kToolSlot));
    placeCaption(tool);
  }

  // The helpers: at the two ends of the tool row, beyond its tools, which keep their slots.
  for (size_t side = 0; side < p.flanks.size() && side < 2; ++side) {
    Object& flank = *p.flanks[side];
    const float slots = (side == 0 ? -1.0f : 1.0f) * (static_cast<float>(p.tools.size() + 1) / 2);
    placeIn(flank, at({0.5f, 0.3f}, {slots * kToolSlot, toolsPortrait}, kTool),
            at(column, {slots * kToolSlotLandscape, toolsLandscape}, kToolLandscape),
            at({0.5f, 0}, {slots * kToolSlot, toolsWide}, kTool));
    placeCaption(flank);
  }
  if (p.topCentre) {
    const Vec2 size{300, kCorner.y}, sizeWide{300, kCornerWide.y};
    placeIn(*p.topCentre, at({0.5f, 1}, {0, corner(kCorner)}, size), at(column, {0, corner(kCorner)}, size),
            at({0.5f, 1}, {0, corner(kCornerWide)}, sizeWide));
    if (Object* caption = p.topCentre->findChild(p.topCentre->name() + "Label"))
      placeIn(*caption, spanning({0, 0}, {1, 1}));
  }
  if (p.hintText) {
    // The hint's words lie on a card that grows upward from its bottom edge as they need, up to
    // its box's top, and scroll beyond it (style.css). Portrait: from just above the board into
    // the band under the status row and over that row, which matters least while a hint is read,
    // never over Menu and Pause; the number keys stay in sight for the number a nudge asks for.
    // Landscape and wide: from the foot of the screen over the number keys, which the column and
    // the wide screen's low pad leave room for, never over the tools, the board or the status
    // row; the column is narrower and the wide pad one low row, so there the words are smaller.
    // The control that opens the technique's card stands at the card's bottom right, a thumb's
    // height, the card narrower by its width.
    const float learn = p.hintLearn ? 180 : 0;
    const float padWidth = 1060, columnWidth = 2 * columnHalf;
    // In portrait the card's foot is just over the board, whose top stands at a fixed height over
    // 0.3 of the screen's: the card has all the room a tall screen leaves between it and Menu.
    const float cardFoot = boardHigh + kGap;            // over 0.3 of the height
    const float cardTop = -kMargin - kCorner.y - kGap;  // under Menu and Pause
    Placement portrait = spanning({0.5f, 0.3f}, {0.5f, 1}, {-padWidth / 2, cardFoot}, {padWidth / 2 - learn, cardTop});
    Placement landscape =
        at({column.x, 0}, {-learn / 2, kMargin}, Vec2{(columnWidth - learn) / kHintScaleLandscape, 0});
    landscape.scale = kHintScaleLandscape;
    Placement wide = at({0.5f, 0}, {-learn / 2, kMargin}, Vec2{(padWidth - learn) / kHintScaleWide, 0});
    wide.scale = kHintScaleWide;
    placeIn(*p.hintText, portrait, landscape, wide);
    if (p.hintLearn) {
      const Vec2 size{learn - 16, 140};
      const Vec2 foot{-learn / 2, kMargin + size.y / 2};  // from the bottom right corner of the card's place
      placeIn(*p.hintLearn, at({0.5f, 0.3f}, {padWidth / 2 + foot.x, cardFoot + size.y / 2}, size),
              at({column.x, 0}, {columnHalf + foot.x, foot.y}, size),
              at({0.5f, 0}, {padWidth / 2 + foot.x, foot.y}, size));
    }
  }

  placeIn(*p.pad, spanning({0.5f, 0}, {0.5f, 0.3f}, {-530, kMargin}, {530, padTopPortrait}),
          spanning({column.x, 0}, {column.x, 1}, {-columnHalf, kMargin}, {columnHalf, padTopLandscape}),
          spanning({0.5f, 0}, {0.5f, 0}, {-530, kMargin}, {530, padTopWide}));
  placeKeys(*p.pad, 5, 3, 9);
}

}  // namespace scenes
