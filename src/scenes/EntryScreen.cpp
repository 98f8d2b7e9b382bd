/*
 * Builds the screen on which a player types in a puzzle: camera and shared objects first, then one
 * panel holding the board, the number pad and the action buttons. The PuzzleEntry component on
 * that panel does the work; the code here only lays out objects, hands it pointers to the ones it
 * updates, and wires each click to one of its methods. Squares are known by one index from 0 to
 * 80, row by row, in both the click handlers and the lists given to PuzzleEntry.
 */
#include "scenes/EntryScreen.h"

#include <string>

#include "engine/Camera.h"
#include "game/settings/GameSettings.h"
#include "scenes/BoardGeometry.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "screens/AudioManager.h"
#include "screens/MenuButtons.h"
#include "screens/MenuLook.h"
#include "screens/PuzzleEntry.h"

namespace scenes {

using engine::Object;
using engine::Ref;
using engine::Vec2;
namespace pal = palette;

namespace {

// The board as the game screen's, so that its pictures fit.
using namespace board_geometry;
// With a 1030-unit panel the board spans y from -225 to 805, which leaves room for the title above
// and the verdict line below.
constexpr Vec2 kBoardCentre{0, 290};

}  // namespace

void buildPuzzleEntry() {
  Object& cameraObject = Object::create("Main Camera");
  cameraObject.add<engine::Camera>().setBackgroundColor(pal::kDarkBackground);
  auto& look = cameraObject.add<MenuLook>();
  Object::create("GameSettings").add<GameSettings>();
  Object::create("AudioManager").add<AudioManager>().ButtonClick = {pal::kClickSound};
  auto& menu = Object::create("MenuButtons").add<MenuButtons>();
  // Click handlers outlive this function, so they capture a Ref by value and test it before use.
  Ref<MenuButtons> m(&menu);

  Object& root = canvas();
  // The whole screen keeps its portrait shape and is scaled to fit a landscape or wide one.
  Object& panel = node("EntryPanel", &root, {0, 0}, {kScreenWidth, kScreenHeight});
  placeIn(panel, at({0.5f, 0.5f}), fitting({0, 0}, {1, 1}), fitting({0, 0}, {1, 1}));
  auto& entry = panel.add<PuzzleEntry>();
  // The same colour the cell buttons are created with below, so a cell returned to it looks
  // untouched.
  entry.cell_color = engine::Color::clearWhite();
  entry.selected_color = pal::kLineHighlight;
  entry.clash_color = pal::kDanger;
  Ref<PuzzleEntry> e(&entry);

  // Thumb-sized (44 px on a phone 360 px wide), in the corner over the board.
  auto& back = button("EntryMenu", &panel, {-420, 880}, {200, 132}, pal::kSecondary, "Menu", 44, pal::kText);
  back.onClick([m] {
    if (m) m->LoadScene("MainMenu");
  });
  accessible(label("EntryTitle", &panel, {0, 870}, {560, 100}, "Your puzzle", 60, pal::kTitle, true).gameObject(),
             engine::Role::Heading);

  auto& boardPanel = image("EntryBoardPanel", &panel, kBoardCentre, {kBoardPanel, kBoardPanel}, engine::Color::white(),
                           pal::kBoardBlack);
  // The picture is only a backdrop and must not take taps meant for the cells.
  boardPanel.setRaycastTarget(false);
  look.board = &boardPanel;
  look.darkBoard = pal::kBoardBlack;
  look.lightBoard = pal::kBoardWhite;
  Object& board = node("EntryBoard", &panel, kBoardCentre, {kBoardPanel, kBoardPanel});
  accessible(board, engine::Role::Group, "Board");
  // Distance from the board's centre to the centre of an outer cell: four steps of 110 plus one
  // box gap of 12, so 452.
  const float half = 4 * kCellStep + kBoxGap;
  for (int i = 0; i < 81; ++i) {
    const int r = i / 9, c = i % 9;
    // Integer division adds one gap per box edge passed: column 3 lies at -452 + 330 + 12 = -110,
    // column 8 at 452. Rows count downwards while y grows upwards, hence the subtraction.
    const Vec2 at_cell{-half + c * kCellStep + (c / 3) * kBoxGap, half - (r * kCellStep + (r / 3) * kBoxGap)};
    const std::string name = "Cell" + std::to_string(i);
    auto& cell = button(name.c_str(), &board, at_cell, {kCellSize, kCellSize}, engine::Color::clearWhite(), " ", 68,
                        pal::kNumber, pal::kCell);
    Object& o = cell.gameObject();
    // The caption is found by name, the button's own name plus "Label", and used without a null
    // check, so the two names must stay in step.
    auto& number = *o.findChild(name + "Label")->get<engine::Text>();
    // The third value is the box, 0 to 8: row 4, column 7 gives 3 + 2 = 5.
    o.add<engine::GridCell>().setPlace({r, c, (r / 3) * 3 + c / 3}).value = &number;
    cell.onClick([e, i] {
      if (e) e->selectCell(i);
    });
    // Both lists grow in index order, so entry i of each belongs to the square passed to
    // selectCell(i).
    entry.cell_buttons.emplace_back(&cell);
    entry.cell_labels.emplace_back(&number);
  }

  auto& verdict = label("PuzzleVerdict", &panel, {0, -285}, {1000, 80}, " ", 44, pal::kText, true);
  entry.verdict = &verdict;

  Object& pad = node("NumberPad", &panel, {0, -430}, {1060, 170});
  for (int n = 1; n <= 9; ++n) {
    const std::string name = "Key" + std::to_string(n);
    // Key 5 sits in the middle; keys 1 and 9 land at -472 and 472, with 8 units between
    // neighbours.
    auto& key = button(name.c_str(), &pad, {static_cast<float>(n - 5) * 118, 0}, {110, 160}, pal::kKey,
                       std::to_string(n).c_str(), 80, pal::kTitle);
    accessible(key.gameObject(), engine::Role::Button, ("Number " + std::to_string(n)).c_str());
    bindKeys(key.gameObject(), {std::to_string(n)});
    key.onClick([e, n] {
      if (e) e->placeNumber(n);
    });
  }

  struct Tool {
    const char* name;
    const char* caption;
    float x, y;
    void (PuzzleEntry::*act)();
  } tools[] = {{"Paste", "Paste", -350, -620, &PuzzleEntry::pasteFromClipboard},
               {"EntryClear", "Clear", 350, -620, &PuzzleEntry::clearBoard},
               // One in the other's place: Play once the check found one solution, else Check.
               {"PuzzleCheck", "Check", 0, -790, &PuzzleEntry::checkPuzzle},
               {"EntryPlay", "Play", 0, -790, &PuzzleEntry::playPuzzle}};
  for (const Tool& t : tools) {
    const bool main_action = t.act == &PuzzleEntry::checkPuzzle || t.act == &PuzzleEntry::playPuzzle;
    const engine::Vec2 size = main_action ? engine::Vec2{640, 130} : engine::Vec2{310, 130};
    auto& b = button(t.name, &panel, {t.x, t.y}, size, main_action ? pal::kPrimary : pal::kSecondary, t.caption, 50,
                     main_action ? pal::kTitle : pal::kText);
    // The method pointer is copied into the handler because the tools array is gone once this
    // function returns.
    b.onClick([e, act = t.act] {
      if (e) (e.get()->*act)();
    });
    if (t.act == &PuzzleEntry::playPuzzle) entry.play = &b.gameObject();
    if (t.act == &PuzzleEntry::checkPuzzle) entry.check = &b.gameObject();
  }
  auto& erase = button("Erase", &panel, {0, -620}, {310, 130}, pal::kSecondary, "Erase", 50, pal::kText);
  bindKeys(erase.gameObject(), {"Delete", "Backspace"});
  // Erasing goes through the same call as the digits, with 0 as the number.
  erase.onClick([e] {
    if (e) e->placeNumber(0);
  });
}

}  // namespace scenes
