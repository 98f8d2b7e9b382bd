/*
 * Keeps one set of choices in memory and mirrors it to a text file. Creation fills the values
 * through parseText; afterwards set and lookChosen change them and save rewrites the whole file
 * from toText. The static functions go through Instance and cope with its absence. toText,
 * parseText and field share the same line names, so a new setting has to be added to all three.
 */
#include "save/PlayerSettings.h"

#include <string_view>

#include "engine/Object.h"
#include "save/KeptFile.h"

engine::Ref<PlayerSettings> PlayerSettings::Instance;

namespace {

constexpr std::string_view kHeader = "sudoku-settings 1";

// Gives a pointer into v, so the parser can assign through it; null means the name is unknown.
// "look" is absent because its values are not on and off, and parseText handles it separately.
bool* field(PlayerSettings::Values& v, std::string_view name) {
  if (name == "sound") return &v.sound;
  if (name == "vibrate") return &v.vibrate;
  if (name == "remember-look") return &v.remember_look;
  if (name == "highlight-equal") return &v.highlight_equal;
  return nullptr;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void PlayerSettings::onCreate() {
  if (Instance) {
    // Leaving before the read keeps a later copy from touching the file or replacing the values in
    // force.
    engine::Object::remove(*this);
    return;
  }
  gameObject().keepAcrossSceneLoads();
  Instance = this;
  if (const std::optional<std::string> text = kept_file::read(kFileName, "Settings")) {
    std::string why;
    if (std::optional<Values> read = parseText(*text, why)) {
      // Assigned only after the whole text has parsed, so a fault in the last line cannot leave
      // half of the file's values in force.
      values_ = *read;
    } else {
      kept_file::moveAside(kFileName, "Settings", why);
    }
  }
}

bool PlayerSettings::isOn(Choice choice) { return valueOf(Instance ? Instance->values_ : Values{}, choice); }

std::optional<bool> PlayerSettings::rememberedLook() {
  if (!Instance || !Instance->values_.remember_look) return std::nullopt;
  return Instance->values_.light_look;
}

void PlayerSettings::lookChosen(bool light) {
  // Choosing the look already held returns here and causes no write.
  if (!Instance || Instance->values_.light_look == light) return;
  Instance->values_.light_look = light;
  // Written only while looks are remembered: with the setting off a tap on the toggle touches
  // no file, as it never did. The choice is still known, should the player switch it on now.
  if (Instance->values_.remember_look) Instance->save();
}

bool PlayerSettings::get(Choice choice) const { return valueOf(values_, choice); }

bool PlayerSettings::valueOf(const Values& v, Choice choice) {
  switch (choice) {
    case SOUND:
      return v.sound;
    case VIBRATE:
      return v.vibrate;
    case REMEMBER_LOOK:
      return v.remember_look;
    case HIGHLIGHT_EQUAL:
      return v.highlight_equal;
  }
  return false;
}

void PlayerSettings::set(Choice choice, bool on) {
  bool* target = nullptr;
  switch (choice) {
    case SOUND:
      target = &values_.sound;
      break;
    case VIBRATE:
      target = &values_.vibrate;
      break;
    case REMEMBER_LOOK:
      target = &values_.remember_look;
      break;
    case HIGHLIGHT_EQUAL:
      target = &values_.highlight_equal;
      break;
  }
  // A choice outside the enum leaves target null; an unchanged value needs no write.
  if (target == nullptr || *target == on) return;
  *target = on;
  save();
}

void PlayerSettings::save() const { kept_file::write(kFileName, toText(values_), "Settings"); }

std::string PlayerSettings::toText(const Values& v) {
  std::string out(kHeader);
  out += "\nsound " + onOff(v.sound);
  out += "\nvibrate " + onOff(v.vibrate);
  out += "\nremember-look " + onOff(v.remember_look);
  out += "\nhighlight-equal " + onOff(v.highlight_equal);
  out += std::string("\nlook ") + (v.light_look ? "light" : "dark");
  // parseText takes a last line without its newline as cut off, so this one is required.
  out += '\n';
  return out;
}

std::optional<PlayerSettings::Values> PlayerSettings::parseText(const std::string& text, std::string& why) {
  Values v;
  std::string_view rest = text;
  bool first = true;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    // For example, a text ending in "vibrate o" with no newline is refused here, before the
    // partial line is looked at.
    if (end == std::string_view::npos) {
      why = "its last line is cut off";
      return std::nullopt;
    }
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    // Lets a file with "\r\n" line ends read the same as one with "\n".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kHeader) {
        why = "it does not begin with \"" + std::string(kHeader) + "\"";
        return std::nullopt;
      }
      first = false;
      continue;
    }
    // Only the first space splits, so "sound on " gives the value "on " and is refused. A blank
    // line has no space and is refused too.
    const size_t space = line.find(' ');
    if (space == std::string_view::npos || space == 0) {
      why = "it holds a line without a name and a value";
      return std::nullopt;
    }
    const std::string_view name = line.substr(0, space);
    const std::string_view value = line.substr(space + 1);
    if (name == "look") {
      if (value != "dark" && value != "light") {
        why = "the look is \"" + std::string(value.substr(0, 20)) + "\", neither dark nor light";
        return std::nullopt;
      }
      v.light_look = value == "light";
    } else if (bool* target = field(v, name)) {
      if (value != "on" && value != "off") {
        why = std::string(name) + " is \"" + std::string(value.substr(0, 20)) + "\", neither on nor off";
        return std::nullopt;
      }
      *target = value == "on";
    }
  }
  // Still set only when the loop never ran: any line either clears it or returns.
  if (first) {
    why = "it is empty";
    return std::nullopt;
  }
  return v;
}
