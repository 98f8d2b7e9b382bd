// PlayerSettings: the choices a player keeps from one run to the next, and their file.
//
//   sound            the interface click plays                                   (on)
//   vibrate          a wrong number makes the phone vibrate where it can         (on)
//   highlight-equal  selecting a cell that holds a number greens that number's
//                    labels everywhere, as entering it does                      (off)
//   mistakes         "three-lives": the third wrong number ends the game;
//                    "no-limit": wrong numbers are shown and counted, never
//                    the end (its statistics are kept apart)                     (three-lives)
//   clock            "shown", or "hidden": the time is still counted for the
//                    statistics and the saved game, only not shown               (shown)
//   number-first     a number key tapped with no cell to fill chooses that
//                    number, and each empty cell tapped then takes it            (off)
//   board-look       the look each game screen starts in: "dark", "light", or
//                    "phone" (as the phone's own light or dark look)             (dark)
//   language         the language of every word shown and spoken: "phone" (the
//                    phone's own where the game has it, else English), or one
//                    of kLanguages' codes ("en", "de", ...)                      (phone)
//
// One object for the whole run, like GameSettings: the first one created reads the file, survives
// every scene load and is reached through Instance; a later copy removes itself. Each change is
// written at once to "sudoku-settings.txt" in the data directory:
//
//   sudoku-settings 1
//   sound on
//   vibrate on
//   highlight-equal off
//   mistakes three-lives
//   clock shown
//   number-first off
//   board-look dark
//   language phone
//
// The file is read as forgivingly as the saved game (TextLines.h: a byte order mark, blank lines,
// CR or CR LF line ends, spaces at a line's end, no final line end). A missing line keeps its
// default, a line of a name this game does not know is ignored (a later version may add
// settings); any other fault makes the file damaged: it is moved aside with a log line and the
// defaults stand. A file that cannot be read at all is never written over (KeptFile.h). Code that
// asks while no PlayerSettings exists gets the defaults, which are the game as it always was.
//
// Files of earlier versions kept a "remember-look" switch and the look last chosen ("look dark"
// or "look light"); without a board-look line they read as the look that switch would start a
// game in: light when both say so, dark otherwise.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class PlayerSettings : public engine::Component {
 public:
  // Every setting, in the order the settings panel shows them. The first three are switches
  // (isOn); the others step through their choices (current, choiceWords).
  enum Choice { SOUND, VIBRATE, HIGHLIGHT_EQUAL, MISTAKES, CLOCK, NUMBER_FIRST, LOOK, LANGUAGE };

  enum class Mistakes { THREE_LIVES, NO_LIMIT };
  enum class Look { DARK, LIGHT, AS_THE_PHONE };

  struct Values {
    bool sound = true;
    bool vibrate = true;
    bool highlight_equal = false;
    Mistakes mistakes = Mistakes::THREE_LIVES;
    bool clock_shown = true;
    bool number_first = false;
    Look look = Look::DARK;
    int language = 0;  // an index into kLanguages: 0 the phone's own
    bool operator==(const Values&) const = default;
  };

  static engine::Ref<PlayerSettings> Instance;

  // The languages the game has, each by its code and its own name; the first is the phone's.
  struct Language {
    const char* code;
    const char* name;
  };
  static const std::vector<Language>& kLanguages();

  // The values in force: the instance's, or the defaults without one.
  static const Values& inForce();
  // A switch's value (SOUND, VIBRATE, HIGHLIGHT_EQUAL, NUMBER_FIRST; CLOCK is on while shown).
  static bool isOn(Choice choice);
  static bool noLimit() { return inForce().mistakes == Mistakes::NO_LIMIT; }

  // The setting's choice as an index into choiceWords, and the words the panel shows for each.
  static int current(Choice choice);
  static std::vector<const char*> choiceWords(Choice choice);
  // Shown as On or Off, in the on colour while on.
  static bool isSwitch(Choice choice);

  void set(Choice choice, bool on);
  void choose(Choice choice, int index);
  // Steps the setting to its next choice, from the last back to the first.
  void next(Choice choice);
  const Values& values() const { return values_; }
  // Reads the file again (after a restore has replaced it): its values, or the defaults.
  void reload();

  static std::string toText(const Values& v);
  static std::optional<Values> parseText(const std::string& text, std::string& why);
  static constexpr const char* kFileName = "sudoku-settings.txt";

 protected:
  void onCreate() override;

 private:
  static int indexIn(const Values& v, Choice choice);
  static void setIndex(Values& v, Choice choice, int index);
  void save() const;
  void readAgainIfUnread();
  // Tells the engine the language in force.
  void applyLanguage() const;
  Values values_;
};
