// PlayerSettings: the choices a player keeps from one run to the next, and their file.
//
//   sound            the interface click plays                                   (on)
//   vibrate          a wrong number makes the phone vibrate where it can         (on)
//   remember-look    each game screen starts in the board look chosen last,
//                    not in the scene's own look                                 (off)
//   highlight-equal  selecting a cell that holds a number greens that number's
//                    labels everywhere, as entering it does                      (off)
//   look             the board look chosen last: "dark" or "light"               (dark)
//
// One object for the whole run, like GameSettings: the first one created reads the file, survives
// every scene load and is reached through Instance; a later copy removes itself. Each change is
// written at once to "sudoku-settings.txt" in the data directory:
//
//   sudoku-settings 1
//   sound on
//   vibrate on
//   remember-look off
//   highlight-equal off
//   look dark
//
// A missing line keeps its default, a line of a name this game does not know is ignored (a later
// version may add settings); any other fault makes the file damaged: it is moved aside with a log
// line and the defaults stand. Code that asks while no PlayerSettings exists gets the defaults,
// which are the game as it always was.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class PlayerSettings : public engine::Component {
 public:
  enum Choice { SOUND, VIBRATE, REMEMBER_LOOK, HIGHLIGHT_EQUAL };

  struct Values {
    bool sound = true;
    bool vibrate = true;
    bool remember_look = false;
    bool highlight_equal = false;
    bool light_look = false;
    bool operator==(const Values&) const = default;
  };

  static engine::Ref<PlayerSettings> Instance;

  // The value in force: the instance's, or the default without one.
  static bool isOn(Choice choice);
  // The look a game screen starts in when looks are remembered: true for light, false for dark,
  // nothing when the scene's own look stands (not remembered, or no instance).
  static std::optional<bool> rememberedLook();
  // The player chose a look with the board's toggle (known whether or not looks are remembered,
  // written to the file only while they are).
  static void lookChosen(bool light);

  bool get(Choice choice) const;
  void set(Choice choice, bool on);
  const Values& values() const { return values_; }

  static std::string toText(const Values& v);
  static std::optional<Values> parseText(const std::string& text, std::string& why);
  static constexpr const char* kFileName = "sudoku-settings.txt";

 protected:
  void onCreate() override;

 private:
  static bool valueOf(const Values& v, Choice choice);
  void save() const;
  Values values_;
};
