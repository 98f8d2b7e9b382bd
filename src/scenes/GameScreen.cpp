#include "scenes/GameScreen.h"

#include "board/ClashMarks.h"
#include "board/Grid.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "controls/NoteButton.h"
#include "controls/NumberButton.h"
#include "controls/NumberFirst.h"
#include "controls/RubberButton.h"
#include "controls/ScreenMode.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Throw.h"
#include "game/settings/GameSettings.h"
#include "help/HelpButtons.h"
#include "help/PlayHelp.h"
#include "help/TechniqueCards.h"
#include "puzzles/PuzzleText.h"
#include "puzzles/SudokuData.h"
#include "rules/Clock.h"
#include "rules/Lives.h"
#include "save/PlayerSettings.h"
#include "save/SavedGameCheck.h"
#include "scenes/BoardGeometry.h"
#include "scenes/GameScreenLayout.h"
#include "scenes/HintCardPanel.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/access/Announcer.h"
#include "scenes/access/SpokenWords.h"
#include "screens/AudioManager.h"
#include "screens/GameOverMenu.h"
#include "screens/GameWon.h"
#include "screens/MenuButtons.h"
#include "screens/MistakeVibration.h"
#include "screens/PauseMenu.h"
#include "screens/StatsRecorder.h"
#include "screens/WinSound.h"

namespace scenes {

using engine::Object;
using engine::Ref;
using engine::Vec2;
namespace pal = palette;

namespace {

using namespace board_geometry;
// What the layout table (GameScreenLayout.cpp) places, it also sizes: such a part is built here
// at no place and of no size of its own, and every screen, the runner's reference one included,
// shows it where the table says.
constexpr Vec2 kLaidOut{0, 0};

// The cell every board cell is copied from. It waits under an inactive holder, so it never
// comes alive itself; its copies are children of the board and are.
Object& cellTemplate(Object& holder) {
  Object& cell = node("Cell", &holder, {0, 0}, {kCellSize, kCellSize});
  cell.add<engine::Image>().setPicture(pal::kCell);
  auto& square = cell.add<GridSquare>();
  square.setColors(tints(engine::Color::clearWhite()));
  square.wrong_picture = pal::kCellWrong;

  auto& number = label("NumberText", &cell, {0, 0}, {kCellSize, kCellSize}, " ", 68, pal::kNumber, true);
  square.number_text = &number.gameObject();
  for (int k = 0; k < 9; ++k) {
    auto& note = label(("Note" + std::to_string(k + 1)).c_str(), &cell, kLaidOut, {34, 34}, " ", 27, pal::kNote);
    square.note_numbers.emplace_back(&note.gameObject());
  }
  accessible(cell, engine::Role::Button).setSource(a11y::cellWords);
  cell.add<engine::GridCell>().setSource(a11y::cellPlace).value = &number;
  // The mark of a number that a wrong number in its row, column or box repeats (ClashMarks).
  auto& clash = image("ClashMark", &cell, {0, 0}, {kCellSize, kCellSize}, engine::Color::white(), pal::kClashMark);
  clash.setRaycastTarget(false);
  clash.gameObject().setActive(false);
  // The dot of a number a hint placed, in the cell's top right corner (GridSquare::showAsEntry).
  auto& placed = image("HintPlaced", &cell, {35, 35}, {20, 20}, pal::kHintPlaced);
  placed.setCornerRadius(10);
  placed.setRaycastTarget(false);
  placed.gameObject().setActive(false);
  // What a hint shows on the cells it speaks of, none of it taking taps or touching the fill: a
  // dashed ring on a cell that proves the step, a solid one on a cell it changes, and the
  // candidates involved, drawn faintly where the player keeps no notes.
  Object& mark = node("HintMark", &cell, {0, 0}, {kCellSize, kCellSize});
  for (const auto& [name, picture] :
       {std::pair{"HintCause", pal::kHintCause}, std::pair{"HintTarget", pal::kHintMark}}) {
    auto& ring = image(name, &mark, {0, 0}, {kCellSize, kCellSize}, engine::Color::white(), picture);
    ring.setRaycastTarget(false);
    ring.gameObject().setActive(false);
  }
  auto& hintNotes = label("HintNotes", &mark, {0, 0}, {kCellSize, kCellSize}, " ", 28, pal::kHintNote);
  hintNotes.setRaycastTarget(false);
  mark.setActive(false);
  return cell;
}

Object& resultPanel(Object& root, const std::string& name, const char* title, engine::Color titleColor,
                    const char* spoken) {
  Object& panel = modalPanel((name + "Panel").c_str(), &root, (name + "Card").c_str(), {860, 760}, pal::kCard, spoken);
  Object* card = panel.findChild(name + "Card");
  label((name + "Title").c_str(), card, {0, 250}, {780, 120}, title, 84, titleColor, true);
  return panel;
}

Grid& buildGameSceneParts() {
  // The settings and the bank come first: the clock reads the settings when it is created, and the
  // board deals from the bank when it starts.
  Object::create("Main Camera").add<engine::Camera>().setBackgroundColor(pal::kDarkBackground);
  Object::create("GameSettings").add<GameSettings>();
  // Before anything reads the saved game: a continue on a file that is gone or damaged becomes
  // a new game here, before the clock, the lives and the board look at it.
  Object::create("SavedGameCheck").add<SavedGameCheck>();
  Object::create("PlayerSettings").add<PlayerSettings>();
  Object::create("AudioManager").add<AudioManager>().ButtonClick = {pal::kClickSound};
  Object::create("SudokuData").add<SudokuData>();
  Object::create("LineIndicator").add<LineIndicator>();
  auto& menu = Object::create("MenuButtons").add<MenuButtons>();
  Ref<MenuButtons> m(&menu);

  Object& templates = Object::create("Templates");
  templates.setActive(false);
  Object& cell = cellTemplate(templates);

  Object& root = canvas();

  // Top bar and status row.
  auto& toMenu = button("Menu", &root, kLaidOut, kLaidOut, pal::kSecondary, "Menu", 44, pal::kText);
  auto& pause = button("Pause", &root, kLaidOut, kLaidOut, pal::kSecondary, "Pause", 44, pal::kText);
  auto& difficulty = label("Difficulty", &root, kLaidOut, kLaidOut, " ", 52, pal::kText, true);
  Object& livesObject = node("Lives", &root, kLaidOut, kLaidOut);
  auto& lives = livesObject.add<Lives>();
  for (int i = 0; i < 3; ++i) {
    float x = static_cast<float>(i - 1) * 80;
    auto& slot = image(("Slot" + std::to_string(i)).c_str(), &livesObject, {x, 0}, {64, 64}, engine::Color::white(),
                       pal::kMistakeSlot);
    lives.life_slots.emplace_back(&slot.gameObject());
  }
  for (int i = 0; i < 3; ++i) {
    float x = static_cast<float>(i - 1) * 80;
    auto& icon = image(("Life" + std::to_string(i)).c_str(), &livesObject, {x, 0}, {64, 64}, engine::Color::white(),
                       pal::kMistake);
    icon.gameObject().setActive(false);
    lives.error_images.emplace_back(&icon.gameObject());
  }
  // With no limit on mistakes, the count in the lives' place.
  auto& mistakeCount = label("MistakeCount", &livesObject, {0, 0}, {300, 80}, " ", 44, pal::kText, true);
  mistakeCount.gameObject().setActive(false);
  lives.mistake_count = &mistakeCount;
  accessible(livesObject, engine::Role::Image).setSource(a11y::livesWords);
  Object& clockObject = label("Clock", &root, kLaidOut, kLaidOut, "00:00:00", 52, pal::kText, true).gameObject();
  clockObject.add<Clock>();
  accessible(clockObject, engine::Role::Timer);

  // The board: its back panel picture, then the cells on top of it.
  auto& backPanel =
      image("BoardPanel", &root, kLaidOut, {kBoardPanel, kBoardPanel}, engine::Color::white(), pal::kBoardBlack);
  backPanel.setRaycastTarget(false);
  Object& boardObject = node("Board", &root, kLaidOut, {kBoardPanel, kBoardPanel});
  accessible(boardObject, engine::Role::Group, "Board");
  auto& grid = boardObject.add<Grid>();
  grid.columns = 9;
  grid.rows = 9;
  grid.squares_gap = kBoxGap;
  grid.square_scale = 1;
  grid.every_square_offset = kCellOffset;
  float half = 4 * (kCellSize + kCellOffset) + kBoxGap;  // centre of the board to the centre of a corner cell
  grid.start_position = {-half, half};
  grid.grid_square = &cell;
  grid.line_highlight_color = pal::kLineHighlight;
  grid.difficultyText = &difficulty;
  boardObject.add<ClashMarks>();
  boardObject.add<a11y::Announcer>().board = &boardObject;

  // Tools.
  Object& notesObject = node("Notes", &root, kLaidOut, kLaidOut);
  notesObject.add<engine::Image>().setPicture(pal::kNotesOff);
  auto& notes = notesObject.add<NoteButton>();
  notes.setColors(tints(pal::kTool));
  notes.on_image = pal::kNotesOn;
  notes.off_image = pal::kNotesOff;
  label("NotesLabel", &notesObject, kLaidOut, kLaidOut, "Notes", 38, pal::kMutedText);
  accessible(notesObject, engine::Role::Button).setSource(a11y::notesWords);
  bindKeys(notesObject, {"n", "N"});

  Object& eraserObject = node("Eraser", &root, kLaidOut, kLaidOut);
  eraserObject.add<engine::Image>().setPicture(pal::kEraser);
  eraserObject.add<RubberButton>().setColors(tints(pal::kTool));
  label("EraserLabel", &eraserObject, kLaidOut, kLaidOut, "Erase", 38, pal::kMutedText);
  accessible(eraserObject, engine::Role::Button);
  bindKeys(eraserObject, {"Delete", "Backspace"});

  Object& themeObject = node("Theme", &root, kLaidOut, kLaidOut);
  themeObject.add<engine::Image>().setPicture(pal::kTheme);
  auto& theme = themeObject.add<ScreenMode>();
  theme.setColors(tints(pal::kTool));
  theme.backPanel = &backPanel;
  theme.boardBlackSprite = pal::kBoardBlack;
  theme.boardWhiteSprite = pal::kBoardWhite;
  // Called by what a tap gives, with the light look as its pressed state. The caption is the
  // name's first word, which fits the plate on one line on the narrowest phones; a player who
  // speaks to the phone says what is written and the name begins with it.
  label("ThemeLabel", &themeObject, kLaidOut, kLaidOut, "Light", 38, pal::kMutedText);
  accessible(themeObject, engine::Role::Button, "Light board").setSource(a11y::themeWords);

  // The number pad: one row of nine keys.
  std::vector<Ref<engine::Text>> keysLeft;
  Object& pad = node("NumberPad", &root, kLaidOut, kLaidOut);
  for (int n = 1; n <= 9; ++n) {
    Object& key = node(("Key" + std::to_string(n)).c_str(), &pad, kLaidOut, kLaidOut);
    auto& face = key.add<engine::Image>();
    face.setCornerRadius(22);
    face.setPicture(pal::kKeyFace);
    auto& number = key.add<NumberButton>();
    number.value = n;
    number.setColors(tints(pal::kKey));
    label(("Key" + std::to_string(n) + "Label").c_str(), &key, kLaidOut, kLaidOut, std::to_string(n).c_str(), 80,
          pal::kTitle, true);
    accessible(key, engine::Role::Button, ("Number " + std::to_string(n)).c_str()).setSource(a11y::numberKeyWords);
    bindKeys(key, {std::to_string(n)});
    // How many cells still need the key's number.
    keysLeft.emplace_back(
        &label(("Key" + std::to_string(n) + "Left").c_str(), &key, kLaidOut, kLaidOut, " ", 30, pal::kMutedText));
  }
  grid.numberButtons = &pad;

  // The player's helpers, after the board so that they start once it is filled. Undo and Hint
  // stand at the ends of the tool row like the tools, with a picture and a caption; AutoNotes,
  // used once a game or so, is a button between Menu and Pause; the hint's text lies under the
  // status row.
  Object& undoObject = node("Undo", &root, kLaidOut, kLaidOut);
  undoObject.add<engine::Image>().setPicture(pal::kUndo);
  auto& undo = undoObject.add<UndoButton>();
  undo.setColors(tints(pal::kTool));
  label("UndoLabel", &undoObject, kLaidOut, kLaidOut, "Undo", 38, pal::kMutedText);
  accessible(undoObject, engine::Role::Button);
  bindKeys(undoObject, {"u", "U", "Ctrl+Z"});
  // Redo stands beside Undo, first of the tools.
  Object& redoObject = node("Redo", &root, kLaidOut, kLaidOut);
  redoObject.add<engine::Image>().setPicture(pal::kRedo);
  auto& redo = redoObject.add<RedoButton>();
  redo.setColors(tints(pal::kTool));
  label("RedoLabel", &redoObject, kLaidOut, kLaidOut, "Redo", 38, pal::kMutedText);
  accessible(redoObject, engine::Role::Button);
  bindKeys(redoObject, {"r", "R", "Ctrl+Y"});
  Object& hintObject = node("Hint", &root, kLaidOut, kLaidOut);
  hintObject.add<engine::Image>().setPicture(pal::kHint);
  hintObject.add<HintButton>().setColors(tints(pal::kTool));
  label("HintLabel", &hintObject, kLaidOut, kLaidOut, "Hint", 38, pal::kMutedText);
  accessible(hintObject, engine::Role::Button);
  bindKeys(hintObject, {"h", "H"});
  Object& autoNotesObject = node("AutoNotes", &root, kLaidOut, kLaidOut);
  autoNotesObject.add<engine::Image>().setCornerRadius(24);
  autoNotesObject.add<AutoNotesButton>().setColors(tints(pal::kSecondary));
  label("AutoNotesLabel", &autoNotesObject, kLaidOut, kLaidOut, "Auto notes", 40, pal::kText, true);
  accessible(autoNotesObject, engine::Role::Button);
  bindKeys(autoNotesObject, {"a", "A"});
  // After the board, the tools and the pad, so that the card lies over the keys it takes the
  // place of (GameScreenLayout). Its words are at least 14 px on a phone 360 px wide, wrap, and
  // grow the card upward when a hint needs more lines (or the reader a larger text size).
  auto& hintText = label("HintText", &root, kLaidOut, kLaidOut, " ", 42, pal::kText);
  hintText.setRaycastTarget(false);
  hintText.setGrows(true);
  auto& hintCard = hintText.gameObject().add<engine::Image>();
  hintCard.setColor(pal::kHintCard);
  hintCard.setCornerRadius(16);
  hintCard.setRaycastTarget(false);
  hintText.gameObject().setActive(false);
  // Beside the hint's words while they give a step's reason: the card that teaches its technique.
  // A narrow control: its word a little smaller than other captions, so that it fits in every language.
  auto& hintLearn = button("HintLearn", &root, kLaidOut, kLaidOut, pal::kPrimary, "Learn", 36, pal::kTitle);
  accessible(hintLearn.gameObject(), engine::Role::Button, "Learn this technique");
  hintLearn.gameObject().setActive(false);
  auto& help = Object::create("PlayHelp").add<PlayHelp>();
  help.board = &boardObject;
  help.numberButtons = &pad;
  help.notesToggle = &notesObject;
  help.hintText = &hintText;
  help.keys_left = keysLeft;
  help.undoButton = &undo;
  help.redoButton = &redo;
  auto& numberFirst = Object::create("NumberFirst").add<NumberFirst>();
  numberFirst.board = &boardObject;
  numberFirst.numberButtons = &pad;
  numberFirst.lit = pal::kPrimary;

  GameScreenParts parts;
  parts.menu = &toMenu.gameObject();
  parts.pause = &pause.gameObject();
  parts.difficulty = &difficulty.gameObject();
  parts.lives = &livesObject;
  parts.clock = &clockObject;
  parts.boardPanel = &backPanel.gameObject();
  parts.board = &boardObject;
  parts.cell = &cell;
  parts.pad = &pad;
  parts.tools = {&redoObject, &notesObject, &eraserObject, &themeObject};
  parts.flanks = {&undoObject, &hintObject};
  parts.topCentre = &autoNotesObject;
  parts.hintText = &hintText.gameObject();
  parts.hintLearn = &hintLearn.gameObject();
  placeGameScreen(parts);

  // A hint's links, rows and columns, drawn over the board in its own units and placed with it.
  Object& links = node("HintLinks", &root, kLaidOut, {kBoardPanel, kBoardPanel});
  for (int v = 0; v < engine::kVariantCount; ++v) {
    const auto variant = static_cast<engine::Variant>(v);
    if (const engine::Placement* p = boardObject.placement(variant)) {
      const engine::Placement copy = *p;
      links.setPlacement(variant, copy);
    }
  }
  for (int k = 0; k < PlayHelp::kLinkCount; ++k) {
    auto& link = image("HintLink", &links, {0, 0}, {10, 10}, pal::kHintLink);
    link.setCornerRadius(4);
    link.setRaycastTarget(false);
    link.gameObject().setActive(false);
  }
  help.hintLinks = &links;
  help.hintLearn = &hintLearn.gameObject();

  // Panels, last so that they lie in front of everything.
  // Share, in the pause and win panels: a link to the puzzle (its givens, never the player's
  // progress) for a friend.
  Ref<Grid> sharedGrid(&grid);
  auto shareLink = [sharedGrid] {
    if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
    if (!sharedGrid) return;
    const std::vector<int> givens = sharedGrid->puzzleGivens();
    if (!givens.empty()) engine::Share::shareLink("p=" + puzzleText(givens));
  };

  Object& pausePanel = resultPanel(root, "Pause", "Paused", pal::kTitle, "Paused");
  Object* pauseCard = pausePanel.findChild("PauseCard");
  auto& pauseTime = label("PauseTime", pauseCard, {0, 110}, {600, 90}, "00:00:00", 64, pal::kText);
  // Side by side, each half as wide as Main menu: their words smaller, to fit in every language.
  auto& resume = button("Resume", pauseCard, {-145, -60}, {270, 130}, pal::kPrimary, "Resume", 42, pal::kTitle);
  auto& share = button("Share", pauseCard, {145, -60}, {270, 130}, pal::kSecondary, "Share", 42, pal::kText);
  auto& pauseToMenu =
      button("PauseToMenu", pauseCard, {0, -230}, {560, 130}, pal::kSecondary, "Main menu", 54, pal::kText);
  share.onClick(shareLink);
  auto& pauseMenu = pausePanel.add<PauseMenu>();
  pauseMenu.textClock = &pauseTime;

  Object& overPanel = resultPanel(root, "GameOver", "Game over", pal::kDangerText, "Game over");
  Object* overCard = overPanel.findChild("GameOverCard");
  auto& overTime = label("GameOverTime", overCard, {0, 110}, {600, 90}, "00:00:00", 64, pal::kText);
  auto& keepPlaying =
      button("GameOverContinue", overCard, {0, -60}, {560, 130}, pal::kPrimary, "Keep playing", 54, pal::kTitle);
  auto& overToMenu =
      button("GameOverToMenu", overCard, {0, -230}, {560, 130}, pal::kSecondary, "Main menu", 54, pal::kText);
  overPanel.add<GameOverMenu>().textClock = &overTime;
  lives.game_over_popup = &overPanel;

  Object& winPanel = resultPanel(root, "Win", "Solved!", pal::kSuccess, "You won");
  Object* winCard = winPanel.findChild("WinCard");
  auto& winTime = label("WinTime", winCard, {0, 115}, {600, 90}, "00:00:00", 64, pal::kText);
  auto& winExit = button("WinExit", winCard, {0, -180}, {560, 130}, pal::kPrimary, "Main menu", 44, pal::kTitle);
  auto& winBest = label("WinBest", winCard, {0, 35}, {760, 60}, " ", 44, pal::kMutedText);
  // How the game went: the mistakes and the hints, side by side under the time.
  auto& winMistakes = label("WinMistakes", winCard, {-190, -45}, {360, 56}, " ", 40, pal::kMutedText);
  auto& winHints = label("WinHints", winCard, {190, -45}, {360, 56}, " ", 40, pal::kMutedText);
  // The card grows a foot for the second action: the card itself keeps its size.
  image("WinCardFoot", winCard, {0, -420}, {860, 240}, pal::kCard).setCornerRadius(36);
  auto& winNewGame =
      button("WinNewGame", winCard, {-145, -410}, {270, 130}, pal::kSecondary, "New game", 44, pal::kText);
  auto& winShare = button("WinShare", winCard, {145, -410}, {270, 130}, pal::kSecondary, "Share", 44, pal::kText);
  winShare.onClick(shareLink);
  for (engine::Button* b : {&pauseToMenu, &keepPlaying, &overToMenu, &winExit}) {
    thumbSized(b->gameObject(), 560, 150);
  }
  for (engine::Button* b : {&resume, &share, &winNewGame, &winShare}) thumbSized(b->gameObject(), 270, 150);
  // The finished board stays in sight with the win: a light veil (the panel still takes every
  // tap) and the card beside or below the board, so the last group's flash shows.
  winPanel.get<engine::Image>()->setColor(pal::kWinBackdrop);
  placeWinPanel(winPanel);

  // The win panel's listener must stay enabled while the panel is hidden.
  auto& won = Object::create("WinWatcher").add<GameWon>();
  won.win_popup = &winPanel;
  won.textClock = &winTime;
  auto& recorder = Object::create("StatsRecorder").add<StatsRecorder>();
  recorder.bestText = &winBest;
  recorder.winDialog = winPanel.get<engine::Accessible>();
  recorder.mistakesText = &winMistakes;
  recorder.hintsText = &winHints;
  Object::create("MistakeVibration").add<MistakeVibration>();
  Object::create("WinSound").add<WinSound>().clip = {pal::kWinSound};

  // Bindings. Every control that leaves the game screen also clears the pause flag, so a game
  // left from the pause or game-over panel does not start the next game with a stopped clock.
  // It clears it on the settings directly: through the menu action it would click a second time.
  Ref<Object> pauseRef(&pausePanel), overRef(&overPanel);
  Ref<PauseMenu> pm(&pauseMenu);
  Ref<Lives> lv(&lives);
  auto unpause = [] {
    if (GameSettings::Instance) GameSettings::Instance->setPause(false);
  };
  auto leave = [m, unpause] {
    if (!m) return;
    unpause();
    m->LoadScene("MainMenu");
  };
  pause.onClick([m, pauseRef, pm] {
    if (!m) return;
    m->setPause(true);
    m->activateObject(pauseRef);
    if (pm) pm->DisplayTime();
  });
  resume.onClick([m, pauseRef] {
    if (!m) return;
    m->setPause(false);
    m->deActivateObject(pauseRef);
  });
  // The technique's card: the game waits, as while paused, until it is closed.
  Object& cardPanel = hintCardPanel(root);
  Ref<Object> cardRef(&cardPanel);
  hintCardClose(cardPanel).onClick([m, cardRef] {
    if (!m) return;
    m->setPause(false);
    m->deActivateObject(cardRef);
  });
  Ref<HintCards> cards(cardPanel.get<HintCards>());
  Ref<PlayHelp> helpRef(&help);
  hintLearn.onClick([m, cardRef, cards, helpRef] {
    if (!m || !cards || !helpRef || !helpRef->shownStep()) return;
    cards->show(help::cardOf(helpRef->shownStep()->technique));
    m->setPause(true);
    m->activateObject(cardRef);
  });
  toMenu.onClick(leave);
  pauseToMenu.onClick(leave);
  overToMenu.onClick(leave);
  keepPlaying.onClick([m, overRef, lv] {
    if (!m) return;
    m->continueAfterGameOver(overRef);
    if (lv) lv->ResetLives();
    m->setPause(false);
    m->deActivateObject(overRef);
  });
  winExit.onClick([m, unpause] {
    if (!m) return;
    unpause();
    m->exitAfterWon();
    m->LoadScene("MainMenu");
  });
  // The won game ends exactly as through the exit (its saved game is deleted as the screen is
  // left); the level stays set, so the screen comes back with a new puzzle of the same level.
  winNewGame.onClick([m, unpause] {
    if (!m) return;
    unpause();
    m->exitAfterWon();
    m->LoadScene("GameScene");
  });
  return grid;
}

}  // namespace

void buildGameScene() { buildGameSceneParts(); }

void buildGameSceneAsleep() {
  if (!engine::Engine::current().asleep())
    engine::throwLogicError("the game screen is built asleep only in an engine asleep");
  buildGameSceneParts().CreateGrid();
}

}  // namespace scenes
