#include "scenes/MenuPanels.h"

#include <iterator>
#include <optional>

#include "puzzles/GameLevels.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "screens/BackupPanel.h"
#include "screens/MenuButtons.h"
#include "screens/SettingsPanel.h"
#include "screens/StatsPanel.h"

namespace scenes {

using engine::Object;
using engine::Ref;
namespace pal = palette;

// Opens a panel as every menu panel opens, and closes it back to the main panel.
void bindPanel(engine::Button& open, engine::Button& close, Object& panel, Object& mainPanel,
               const Ref<MenuButtons>& m) {
  // The handlers keep these references by value because they outlive this call. They test m alone
  // and pass the panel references on as they are.
  Ref<Object> panelRef(&panel), mainRef(&mainPanel);
  open.onClick([m, panelRef] {
    if (m) m->activateObject(panelRef);
  });
  close.onClick([m, panelRef, mainRef] {
    if (!m) return;
    m->deActivateObject(panelRef);
    m->activateObject(mainRef);
  });
}

namespace {

// The settings card: its top edge, and the step from one setting to the next.
constexpr float kSettingsHeight = 1840;
constexpr float kSettingsTop = kSettingsHeight / 2;
constexpr float kSettingsStep = 150;
// A row on a phone on its side, a step shorter.
constexpr float kSettingsWideStep = 135;
// On a phone on its side the settings stand in two columns on a wide card, so that each keeps a
// thumb's height: the card, its top, and the two columns' centres.
constexpr engine::Vec2 kSettingsWide{1990, 1000};
constexpr float kSettingsWideTop = kSettingsWide.y / 2;
constexpr float kSettingsColumn = 475;
constexpr engine::Vec2 kSettingsWideRow{920, 124};

// Where a control of the settings card stands as built (portrait and wide screens, at its built
// size, whatever size the phone on its side gave it) and on a phone on its side.
void settingsPlace(Object& o, engine::Vec2 portrait, engine::Vec2 landscape, std::optional<engine::Vec2> size = {}) {
  const engine::Placement built = at({0.5f, 0.5f}, portrait, o.rectSize());
  placeIn(o, built, at({0.5f, 0.5f}, landscape, size), built);
}

// Answers the panel's close control.
engine::Button& buildStatsPanel(Object& panel) {
  Object* card = panel.findChild("StatsCard");
  auto& component = panel.add<StatsPanel>();
  label("StatsTitle", card, {0, 490}, {900, 100}, "Statistics", 72, pal::kTitle, true);
  component.mode = &label("StatsMode", card, {0, 425}, {900, 50}, " ", 34, pal::kMutedText);

  // A table: one column per level, one row per figure.
  constexpr float kFirstColumn = -177, kColumnStep = 185, kCaptionX = -360;
  constexpr float kHeaderY = 370, kFirstRowY = 270, kRowStep = 100;
  struct Figure {
    const char* name;
    const char* caption;
    engine::Ref<engine::Text> StatsPanel::Row::*field;
  } figures[] = {{"Played", "Played", &StatsPanel::Row::played},
                 {"Won", "Won", &StatsPanel::Row::won},
                 {"Best", "Best", &StatsPanel::Row::best},
                 {"Average", "Average", &StatsPanel::Row::average},
                 {"Streak", "Streak", &StatsPanel::Row::streak}};
  float y = kFirstRowY;
  for (const Figure& f : figures) {
    auto& caption = label((std::string("StatsCaption") + f.name).c_str(), card, {kCaptionX, y}, {220, 80}, f.caption,
                          40, pal::kMutedText);
    caption.setAlign(engine::TextAlign::Left);
    y -= kRowStep;
  }
  float x = kFirstColumn;
  for (const GameLevel& level : kGameLevels) {
    const std::string key(level.key);
    // One column per level; a screen reader hears it whole: "Easy: played 3, won 2, ...".
    Object& column = node(("StatsColumn" + key).c_str(), card, {x, 0}, {kColumnStep, 2 * kHeaderY + 80});
    accessible(column, engine::Role::Group)
        .setSource([key, title = std::string(level.label)](const Object& self, engine::AccessState& a) {
          a.name = title + ":";
          const char* sep = " ";
          for (const char* figure : {"Played", "Won", "Best", "Average", "Streak"}) {
            const Object* value = self.findChild("Stats" + key + figure);
            const engine::Text* text = value ? value->get<engine::Text>() : nullptr;
            if (text == nullptr || text->text() == " ") continue;
            std::string word(figure);
            word[0] = static_cast<char>(word[0] - 'A' + 'a');
            a.name += sep + word + " " + text->text();
            sep = ", ";
          }
        });
    label(("StatsLevel" + key).c_str(), &column, {0, kHeaderY}, {kColumnStep, 80}, std::string(level.label).c_str(), 34,
          pal::kText, true);
    StatsPanel::Row row;
    row.level = key;
    float fy = kFirstRowY;
    for (const Figure& f : figures) {
      // Filled from the statistics each time the panel is shown.
      auto& value =
          label(("Stats" + key + f.name).c_str(), &column, {0, fy}, {kColumnStep, 80}, " ", 36, pal::kTitle, true);
      row.*(f.field) = &value;
      fy -= kRowStep;
    }
    component.rows.push_back(row);
    x += kColumnStep;
  }

  // The daily puzzles and the player's own, beneath everything, one over the other: side by side
  // the longer languages' words need two lines each.
  component.daily = &label("StatsDaily", card, {0, -500}, {900, 48}, " ", 34, pal::kMutedText);
  component.entered = &label("StatsEntered", card, {0, -548}, {900, 48}, " ", 34, pal::kMutedText);

  auto& reset = button("StatsReset", card, {0, -255}, {720, 120}, pal::kSecondary, "Reset statistics", 48, pal::kText);
  auto& close = button("StatsClose", card, {0, -410}, {620, 130}, pal::kPrimary, "Close", 52, pal::kTitle);

  // The question covers the card's controls until it is answered.
  auto& question = image("StatsResetQuestion", card, {0, -327}, {940, 302}, pal::kCard);
  Object& q = question.gameObject();
  label("StatsResetText", &q, {0, 90}, {900, 80}, "Reset all statistics?", 46, pal::kTitle, true);
  auto& confirm = button("StatsResetConfirm", &q, {-210, -60}, {400, 130}, pal::kDanger, "Reset", 46, pal::kTitle);
  auto& cancel = button("StatsResetCancel", &q, {210, -60}, {400, 130}, pal::kSecondary, "Keep", 46, pal::kText);
  q.setActive(false);
  component.resetQuestion = &q;

  Ref<StatsPanel> sp(&component);
  reset.onClick([sp] {
    if (sp) sp->askReset();
  });
  confirm.onClick([sp] {
    if (sp) sp->confirmReset();
  });
  cancel.onClick([sp] {
    if (sp) sp->cancelReset();
  });
  return close;
}

// Answers the panel's close control.
engine::Button& buildSettingsPanel(Object& panel, const Ref<MenuLook>& look) {
  Object* card = panel.findChild("SettingsCard");
  auto& component = panel.add<SettingsPanel>();
  component.look = look;
  component.onColor = pal::kPrimary;
  component.offColor = pal::kSecondary;
  auto& title = label("SettingsTitle", card, {0, kSettingsTop - 80}, {900, 100}, "Settings", 72, pal::kTitle, true);
  settingsPlace(title.gameObject(), {0, kSettingsTop - 80}, {0, kSettingsWideTop - 70});
  // The card's own shape on a phone on its side; it still shrinks to fit a short screen.
  engine::Placement wideCard = fitting({0, 0}, {1, 1}, {24, 24}, {-24, -24}, 1.0f);
  wideCard.size = kSettingsWide;
  card->setPlacement(engine::Variant::Landscape, wideCard);

  struct Setting {
    const char* name;
    const char* caption;
    PlayerSettings::Choice choice;
  } settings[] = {{"SoundToggle", "Sound", PlayerSettings::SOUND},
                  {"VibrateToggle", "Vibrate on a mistake", PlayerSettings::VIBRATE},
                  {"HighlightEqualToggle", "Highlight equal numbers", PlayerSettings::HIGHLIGHT_EQUAL},
                  {"SettingMistakes", "Mistakes", PlayerSettings::MISTAKES},
                  {"SettingClock", "Clock", PlayerSettings::CLOCK},
                  {"SettingNumberFirst", "Number first", PlayerSettings::NUMBER_FIRST},
                  {"SettingLook", "Board look", PlayerSettings::LOOK},
                  {"SettingLanguage", "Language", PlayerSettings::LANGUAGE}};
  Ref<SettingsPanel> sp(&component);
  float y = kSettingsTop - 200;
  int row = 0;
  for (const Setting& s : settings) {
    auto& toggle = button(s.name, card, {0, y}, {920, 136}, pal::kSecondary, "", 0, pal::kText);
    Object& o = toggle.gameObject();
    const int half = (static_cast<int>(std::size(settings)) + 1) / 2;
    settingsPlace(o, {0, y},
                  {row < half ? -kSettingsColumn : kSettingsColumn,
                   kSettingsWideTop - 190 - static_cast<float>(row % half) * kSettingsWideStep},
                  kSettingsWideRow);
    ++row;
    // The caption at the left, the choice at the right, each on one line in every language.
    auto& caption =
        label((std::string(s.name) + "Label").c_str(), &o, {-170, 0}, {540, 100}, s.caption, 40, pal::kTitle);
    caption.setAlign(engine::TextAlign::Left);
    auto& state = label((std::string(s.name) + "State").c_str(), &o, {275, 0}, {330, 100}, "On", 42, pal::kTitle, true);
    component.toggles.push_back({s.choice, &toggle, &state});
    // To a screen reader: called by the texts it shows, caption and choice, so that a player who
    // speaks to the phone can say what is written; a switch is pressed while on.
    accessible(o, engine::Role::Button).setSource([choice = s.choice](const Object&, engine::AccessState& a) {
      if (PlayerSettings::isSwitch(choice)) a.pressed = PlayerSettings::isOn(choice);
    });
    toggle.onClick([sp, choice = s.choice] {
      if (sp) sp->flip(choice);
    });
    y -= kSettingsStep;
  }

  // Progress that moves to another phone: one file out, one file (or pasted text) back in.
  auto& backup = panel.add<BackupPanel>();
  Ref<BackupPanel> bp(&backup);
  auto& save = button("Backup", card, {-235, y}, {450, 136}, pal::kSecondary, "Backup", 44, pal::kText);
  auto& load = button("Restore", card, {235, y}, {450, 136}, pal::kSecondary, "Restore", 44, pal::kText);
  backup.message = &label("BackupMessage", card, {0, y - 110}, {920, 90}, " ", 32, pal::kText);
  auto& close =
      button("SettingsClose", card, {0, 95 - kSettingsTop}, {620, 140}, pal::kPrimary, "Close", 52, pal::kTitle);
  const float wideY = kSettingsWideTop - 190 - 4 * kSettingsWideStep;
  settingsPlace(save.gameObject(), {-235, y}, {-kSettingsColumn, wideY}, kSettingsWideRow);
  settingsPlace(load.gameObject(), {235, y}, {kSettingsColumn, wideY}, kSettingsWideRow);
  settingsPlace(backup.message->gameObject(), {0, y - 110}, {0, wideY - 90}, engine::Vec2{1700, 60});
  settingsPlace(close.gameObject(), {0, 95 - kSettingsTop}, {0, 72 - kSettingsWideTop}, engine::Vec2{620, 124});
  // The question covers the controls beneath it, Close too, until it is answered.
  auto& question = image("RestoreQuestion", card, {0, y - 190}, {960, 560}, pal::kCard);
  Object& q = question.gameObject();
  settingsPlace(q, {0, y - 190}, {0, wideY - 20}, engine::Vec2{1760, 480});
  backup.questionText = &label("RestoreText", &q, {0, 120}, {900, 240}, " ", 40, pal::kTitle, true);
  auto& confirm = button("RestoreConfirm", &q, {-220, -130}, {400, 130}, pal::kDanger, "Replace", 50, pal::kTitle);
  auto& cancel = button("RestoreCancel", &q, {220, -130}, {400, 130}, pal::kSecondary, "Keep mine", 50, pal::kText);
  q.setActive(false);
  backup.question = &q;
  save.onClick([bp] {
    if (bp) bp->Backup();
  });
  load.onClick([bp] {
    if (bp) bp->Restore();
  });
  confirm.onClick([bp] {
    if (bp) bp->confirmRestore();
  });
  cancel.onClick([bp] {
    if (bp) bp->cancelRestore();
  });
  return close;
}

}  // namespace

void addStatsAndSettings(Object& mainPanel, Object& root, const Ref<MenuButtons>& m, const Ref<MenuLook>& look) {
  // Two thumb-sized controls side by side, beneath "How to play".
  auto& openStats =
      button("Stats", &mainPanel, {-165, -825}, {310, 140}, pal::kSecondary, "Statistics", 46, pal::kText);
  auto& openSettings =
      button("Settings", &mainPanel, {165, -825}, {310, 140}, pal::kSecondary, "Settings", 46, pal::kText);

  Object& stats = modalPanel("StatsPanel", &root, "StatsCard", {1000, 1160}, pal::kCard, "Statistics");
  bindPanel(openStats, buildStatsPanel(stats), stats, mainPanel, m);

  Object& settings =
      modalPanel("SettingsPanel", &root, "SettingsCard", {1000, kSettingsHeight}, pal::kCard, "Settings");
  bindPanel(openSettings, buildSettingsPanel(settings, look), settings, mainPanel, m);
}

}  // namespace scenes
