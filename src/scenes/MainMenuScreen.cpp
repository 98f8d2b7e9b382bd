#include "scenes/MainMenuScreen.h"

#include <iterator>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "game/settings/GameSettings.h"
#include "help/PuzzleLogic.h"
#include "help/TechniqueCards.h"
#include "puzzles/GameLevels.h"
#include "save/PlayerSettings.h"
#include "save/SavedGameCheck.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/HintCardPanel.h"
#include "scenes/MenuPanels.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "screens/AudioManager.h"
#include "screens/ContinueButton.h"
#include "screens/MenuButtons.h"
#include "screens/MenuLook.h"
#include "screens/PuzzleLink.h"

namespace scenes {

using engine::Object;
using engine::Ref;
namespace pal = palette;

namespace {
// The width of each of a pair of buttons side by side in the landscape menu's right column, 20
// units apart: the pair as wide as "How to play" there.
constexpr float kSmallLandscape = 260;
}  // namespace

void buildMainMenu() {
  Object& cameraObject = Object::create("Main Camera");
  cameraObject.add<engine::Camera>().setBackgroundColor(pal::kDarkBackground);
  Object::create("GameSettings").add<GameSettings>();
  // A damaged saved game goes aside before the continue control looks for one.
  Object::create("SavedGameCheck").add<SavedGameCheck>();
  Object::create("PlayerSettings").add<PlayerSettings>();
  Ref<MenuLook> look(&cameraObject.add<MenuLook>());
  Object::create("AudioManager").add<AudioManager>().ButtonClick = {pal::kClickSound};
  auto& menu = Object::create("MenuButtons").add<MenuButtons>();
  Ref<MenuButtons> m(&menu);

  Object& root = canvas();
  Object& main = node("MainPanel", &root, {0, 0}, {kScreenWidth, kScreenHeight});
  menu.mainMenu = &main;

  label("Title", &main, {0, 640}, {900, 200}, "Sudoku", 150, pal::kTitle, true);
  label("Subtitle", &main, {0, 520}, {900, 80}, "Choose a level", 48, pal::kMutedText);

  // The level buttons, one per level in the table's order, each calling its own load action.
  using LoadLevel = void (MenuButtons::*)(const std::string&);
  constexpr LoadLevel kLoads[] = {&MenuButtons::LoadEasyGame, &MenuButtons::LoadMediumGame, &MenuButtons::LoadHardGame,
                                  &MenuButtons::LoadVeryHardGame};
  static_assert(std::size(kLoads) == kGameLevels.size(), "one load action per level");
  float y = 380;
  for (size_t i = 0; i < kGameLevels.size(); ++i) {
    const GameLevel& level = kGameLevels[i];
    auto& b = button(std::string(level.key).c_str(), &main, {0, y}, {640, 140}, pal::kPrimary,
                     std::string(level.label).c_str(), 60, pal::kTitle);
    b.onClick([m, load = kLoads[i]] {
      if (m) (m.get()->*load)("GameScene");
    });
    y -= 160;
  }

  // Puzzles beyond the levels' own: the day's puzzle and one of the player's own. Only where a
  // puzzle maker and checker is at hand.
  auto& daily = button("Daily", &main, {-165, -265}, {310, 130}, pal::kSecondary, "Daily", 48, pal::kText);
  daily.onClick([m] {
    if (m) m->LoadDailyGame("GameScene");
  });
  auto& own = button("EnterPuzzle", &main, {165, -265}, {310, 130}, pal::kSecondary, "Your puzzle", 36, pal::kText);
  own.onClick([m] {
    if (m) m->LoadScene("PuzzleEntry");
  });
  for (engine::Button* b : {&daily, &own}) b->gameObject().setActive(help::puzzleLogic() != nullptr);

  // The saved game: time and level beneath the caption; off when there is none.
  auto& cont = button("Continue", &main, {0, -450}, {640, 190}, pal::kSuccess, "", 0, pal::kTitle);
  Object& contObject = cont.gameObject();
  label("Caption", &contObject, {0, 40}, {600, 80}, "Continue", 60, pal::kTitle, true);
  // The level's name takes the wider part, for the longest in any language ("Bardzo trudny").
  auto& time = label("ContinueTime", &contObject, {-170, -45}, {240, 60}, " ", 44, pal::kText);
  auto& levelLabel = label("ContinueLevel", &contObject, {130, -45}, {360, 60}, " ", 44, pal::kText);
  auto& resume = contObject.add<ContinueButton>();
  resume.textTime = &time;
  resume.textlevel = &levelLabel;
  Ref<ContinueButton> r(&resume);
  cont.onClick([m, r] {
    if (r) r->setGameData();
    if (m) {
      m->continuePreviousGame(true);
      m->LoadScene("GameScene");
    }
  });

  auto& howTo = button("HowTo", &main, {0, -650}, {640, 120}, pal::kSecondary, "How to play", 48, pal::kText);

  Object& panel = modalPanel("HowToPanel", &root, "HowToCard", {920, 1440}, pal::kCard, "How to play");
  Object* card = panel.findChild("HowToCard");
  label("HowToTitle", card, {0, 620}, {800, 100}, "How to play", 72, pal::kTitle, true);
  const char* lines[] = {"Fill every row, column and 3x3 box",    "with the numbers 1 to 9.",
                         "Tap a cell, then tap a number.",        "A wrong number costs a life:",
                         "three mistakes end the game.",          "Notes: switch on the pencil to",
                         "jot down candidates in a cell.",        "The eraser empties a cell.",
                         "Hint: a first tap says where to look,", "a second why, a third makes the move.",
                         "Undo takes back notes and mistakes.",   "Auto notes writes every candidate."};
  // One label a line, each on one line in every language: as wide as the card less its edges,
  // and small enough for the longest translation.
  float ly = 500;
  int i = 0;
  for (const char* line : lines) {
    label(("HowToLine" + std::to_string(++i)).c_str(), card, {0, ly}, {880, 70}, line, 36, pal::kText);
    ly -= 68;
  }
  // Got it first, where the focus goes as the panel opens.
  auto& close = button("HowToClose", card, {0, -590}, {420, 120}, pal::kPrimary, "Got it", 52, pal::kTitle);
  auto& techniques =
      button("HowToTechniques", card, {0, -430}, {720, 120}, pal::kSecondary, "Solving techniques", 46, pal::kText);

  // The technique cards, from How to play and back to it.
  Ref<Object> howToRef(&panel);
  Object& cards = hintCardPanel(root);
  Ref<Object> cardsRef(&cards);
  Ref<HintCards> shown(cards.get<HintCards>());
  hintCardClose(cards).onClick([m, howToRef, cardsRef] {
    if (!m) return;
    m->deActivateObject(cardsRef);
    m->activateObject(howToRef);
  });
  techniques.onClick([m, howToRef, cardsRef, shown] {
    if (!m || !shown) return;
    shown->show(0);
    m->deActivateObject(howToRef);
    m->activateObject(cardsRef);
  });

  // Portrait: the menu as built, centred. Landscape: the title at the left, the levels in one
  // column and the rest in another. Wide: the whole menu scaled to the screen's height.
  // Each shape gives every size and scale it stands on, so that the menu turned from another
  // shape is the menu opened in this one.
  const engine::Vec2 built{kScreenWidth, kScreenHeight};
  engine::Placement upright = at({0.5f, 0.5f}, {}, built);
  upright.scale = 1.0f;
  engine::Placement across = spanning({0, 0}, {1, 1});
  across.scale = 1.0f;
  engine::Placement scaled = fitting({0, 0}, {1, 1});
  scaled.size = built;
  placeIn(main, upright, across, scaled);
  thumbSized(howTo.gameObject(), 640, 140);
  thumbSized(daily.gameObject(), 310, 140);
  thumbSized(own.gameObject(), 310, 140);
  thumbSized(close.gameObject(), 420, 150);
  thumbSized(techniques.gameObject(), 720, 140);  // wide enough for its words in every language
  auto landscape = [](Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    engine::Vec3 p = o.localPosition();
    engine::Placement built = at({0.5f, 0.5f}, {p.x, p.y}, o.rectSize());
    const engine::Placement* inPortrait = o.placement(engine::Variant::Portrait);
    const engine::Placement* inWide = o.placement(engine::Variant::Wide);
    engine::Placement portrait = inPortrait ? *inPortrait : built, wide = inWide ? *inWide : built;
    placeIn(o, portrait, at(anchor, offset, size), wide);
  };
  // The title a fifth of the way across, clear of the levels on a 4:3 screen too.
  landscape(*main.findChild("Title"), {0.2f, 0.5f}, {0, 90}, {700, 200});
  landscape(*main.findChild("Subtitle"), {0.2f, 0.5f}, {0, -40}, {700, 80});
  float ly2 = 240;
  for (const GameLevel& level : kGameLevels) {
    landscape(*main.findChild(std::string(level.key)), {0.52f, 0.5f}, {0, ly2}, {500, 140});
    ly2 -= 160;
  }
  landscape(contObject, {0.8f, 0.5f}, {0, 225}, {2 * kSmallLandscape + 20, 190});
  // The landscape control is narrower than upright: its time and level a little smaller there.
  for (auto [o, x] : {std::pair{&time.gameObject(), -150.0f}, std::pair{&levelLabel.gameObject(), 100.0f}}) {
    const engine::Placement upright = at({0.5f, 0.5f}, {o->localPosition().x, -45}, o->rectSize());
    engine::Placement narrower = at({0.5f, 0.5f}, {x, -45}, o->rectSize());
    narrower.scale = 0.85f;
    placeIn(*o, upright, narrower, upright);
  }
  landscape(howTo.gameObject(), {0.8f, 0.5f}, {0, 45}, {2 * kSmallLandscape + 20, 140});
  landscape(daily.gameObject(), {0.8f, 0.5f}, {-140, -275}, {kSmallLandscape, 140});
  landscape(own.gameObject(), {0.8f, 0.5f}, {140, -275}, {kSmallLandscape, 140});

  bindPanel(howTo, close, panel, main, m);

  addStatsAndSettings(main, root, m, look);

  // A puzzle opened from a link: it asks before a saved game is given up, or says what is wrong.
  Object& linkPanel = modalPanel("LinkPanel", &root, "LinkCard", {920, 700}, pal::kCard, "Linked puzzle");
  Object* linkCard = linkPanel.findChild("LinkCard");
  auto& linkText = label("LinkText", linkCard, {0, 150}, {840, 260}, " ", 40, pal::kText);
  auto& linkPlay = button("LinkPlay", linkCard, {0, -90}, {560, 130}, pal::kPrimary, "Play it", 54, pal::kTitle);
  auto& linkClose = button("LinkClose", linkCard, {0, -250}, {560, 130}, pal::kSecondary, "Back", 54, pal::kText);
  // On an object of its own, which stays active while the panel is hidden.
  auto& link = Object::create("PuzzleLink").add<PuzzleLink>();
  link.panel = &linkPanel;
  link.message = &linkText;
  link.play = &linkPlay.gameObject();
  link.menu = m;
  Ref<PuzzleLink> l(&link);
  linkPlay.onClick([l] {
    if (l) l->playLinked();
  });
  linkClose.onClick([l] {
    if (l) l->dismiss();
  });
  // Landscape: side by side under "How to play".
  for (const char* name : {"Stats", "Settings"}) {
    Object& o = *main.findChild(name);
    thumbSized(o, 310, 140);
    landscape(o, {0.8f, 0.5f}, {name[1] == 't' ? -140.0f : 140.0f, -115}, {kSmallLandscape, 140});
  }
  // The pairs in the landscape column are narrower than upright: their words a little smaller
  // there, so that each stays on one line in every language.
  for (const char* name : {"Daily", "EnterPuzzle", "Stats", "Settings"}) {
    Object* caption = main.findChild(name)->findChild(std::string(name) + "Label");
    engine::Placement small = spanning({0, 0}, {1, 1});
    small.scale = 0.85f;
    placeIn(*caption, spanning({0, 0}, {1, 1}), small, spanning({0, 0}, {1, 1}));
  }
}

}  // namespace scenes
