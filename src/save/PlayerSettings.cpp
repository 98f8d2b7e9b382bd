/*
 * Holds the player's choices in one Values and keeps them in step with the settings file. Loading
 * runs from kept_file::read through parseText to applyLanguage; a change runs through choose,
 * which first retries a file that could not be read, then sets the value and saves it. indexIn and
 * setIndex translate between a field and a choice index, and that same index picks the file's word
 * and the panel's word. The orders in fileWords, choiceWords, the enums and kLanguages therefore
 * have to agree.
 */
#include "save/PlayerSettings.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "save/KeptFile.h"
#include "save/TextLines.h"

engine::Ref<PlayerSettings> PlayerSettings::Instance;

namespace {

constexpr std::string_view kHeader = "sudoku-settings 1";

// Each setting's name in the file and the word of each choice there, in the order of the
// choices (index 0 first). The file's words never change with the panel's.
struct FileWords {
  PlayerSettings::Choice choice;
  std::string_view name;
  std::vector<std::string_view> words;
};

const std::vector<FileWords>& fileWords() {
  // toText writes just the settings listed here, and parseText skips a name it does not find, so a
  // setting without an entry would be lost between runs.
  static const std::vector<FileWords> table = {
      {PlayerSettings::SOUND, "sound", {"off", "on"}},
      {PlayerSettings::VIBRATE, "vibrate", {"off", "on"}},
      {PlayerSettings::HIGHLIGHT_EQUAL, "highlight-equal", {"off", "on"}},
      {PlayerSettings::MISTAKES, "mistakes", {"three-lives", "no-limit"}},
      {PlayerSettings::CLOCK, "clock", {"shown", "hidden"}},
      {PlayerSettings::NUMBER_FIRST, "number-first", {"off", "on"}},
      {PlayerSettings::LOOK, "board-look", {"dark", "light", "phone"}},
      {PlayerSettings::LANGUAGE, "language",
       [] {
         // Taking the codes from kLanguages gives a new language its file word at the same index
         // as its name in the panel.
         std::vector<std::string_view> codes;
         for (const PlayerSettings::Language& l : PlayerSettings::kLanguages()) codes.emplace_back(l.code);
         return codes;
       }()},
  };
  return table;
}

const FileWords* wordsNamed(std::string_view name) {
  for (const FileWords& f : fileWords()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

}  // namespace

void PlayerSettings::onCreate() {
  if (Instance) {
    // Returning before reload keeps a later copy from reading the file or changing the language.
    engine::Object::remove(*this);
    return;
  }
  gameObject().keepAcrossSceneLoads();
  Instance = this;
  reload();
}

void PlayerSettings::reload() {
  // Starting from the defaults covers a missing, unreadable or damaged file alike.
  values_ = Values{};
  if (const std::optional<std::string> text = kept_file::read(kFileName, "Settings")) {
    std::string why;
    if (std::optional<Values> read = parseText(*text, why)) {
      values_ = *read;
    } else {
      // Once the damaged file is out of the way, the next save cannot overwrite what the player
      // had.
      kept_file::moveAside(kFileName, "Settings", why);
    }
  }
  applyLanguage();
}

const std::vector<PlayerSettings::Language>& PlayerSettings::kLanguages() {
  // Values starts with language 0, so "phone" has to stay first. The file holds codes, not
  // positions, so the others can change places without altering what a saved file means.
  static const std::vector<Language> languages = {
      {"phone", "As the phone"}, {"en", "English"},   {"de", "Deutsch"},    {"fr", "Français"}, {"es", "Español"},
      {"it", "Italiano"},        {"pt", "Português"}, {"nl", "Nederlands"}, {"pl", "Polski"},
  };
  return languages;
}

void PlayerSettings::applyLanguage() const {
  // The index needs no range check: it starts at 0, and both choose and parseText let in only
  // positions within kLanguages.
  if (engine::Engine::exists()) engine::Engine::current().chooseLanguage(kLanguages()[values_.language].code);
}

void PlayerSettings::readAgainIfUnread() {
  // The file could not be read when it was last read, and is never written over while it cannot
  // be: once it reads, its choices are the ones a change starts from; until then the choices
  // made in this run stand.
  if (!kept_file::unreadable(kFileName)) return;
  // reload resets values_ to the defaults even when the read fails again, so this run's choices
  // are set aside first and put back below.
  const Values this_run = values_;
  reload();
  if (kept_file::unreadable(kFileName)) values_ = this_run;
}

const PlayerSettings::Values& PlayerSettings::inForce() {
  // Static, so the returned reference stays valid after the call.
  static const Values defaults;
  return Instance ? Instance->values_ : defaults;
}

bool PlayerSettings::isOn(Choice choice) {
  const int index = current(choice);
  // The clock's first choice is "shown": on.
  return choice == CLOCK ? index == 0 : index == 1;
}

int PlayerSettings::current(Choice choice) { return indexIn(inForce(), choice); }

bool PlayerSettings::isSwitch(Choice choice) {
  return choice == SOUND || choice == VIBRATE || choice == HIGHLIGHT_EQUAL || choice == NUMBER_FIRST;
}

// choose and next take the number of words as the range of valid indexes, so a choice without a
// word here cannot be selected.
std::vector<const char*> PlayerSettings::choiceWords(Choice choice) {
  switch (choice) {
    case SOUND:
    case VIBRATE:
    case HIGHLIGHT_EQUAL:
    case NUMBER_FIRST:
      return {"Off", "On"};
    case MISTAKES:
      return {"Three lives", "No limit"};
    case CLOCK:
      return {"Shown", "Hidden"};
    case LOOK:
      return {"Dark", "Light", "As the phone"};
    case LANGUAGE: {
      std::vector<const char*> names;
      for (const Language& l : kLanguages()) names.push_back(l.name);
      return names;
    }
  }
  return {};
}

int PlayerSettings::indexIn(const Values& v, Choice choice) {
  switch (choice) {
    case SOUND:
      return v.sound ? 1 : 0;
    case VIBRATE:
      return v.vibrate ? 1 : 0;
    case HIGHLIGHT_EQUAL:
      return v.highlight_equal ? 1 : 0;
    case MISTAKES:
      return static_cast<int>(v.mistakes);
    case CLOCK:
      // The clock counts the other way round from the switches: 0 is shown, 1 is hidden. setIndex
      // and set follow the same rule.
      return v.clock_shown ? 0 : 1;
    case NUMBER_FIRST:
      return v.number_first ? 1 : 0;
    case LOOK:
      return static_cast<int>(v.look);
    case LANGUAGE:
      return v.language;
  }
  return 0;
}

// Does no range check, since the enum casts take the index as it is: callers must pass one that
// exists for the setting.
void PlayerSettings::setIndex(Values& v, Choice choice, int index) {
  switch (choice) {
    case SOUND:
      v.sound = index == 1;
      break;
    case VIBRATE:
      v.vibrate = index == 1;
      break;
    case HIGHLIGHT_EQUAL:
      v.highlight_equal = index == 1;
      break;
    case MISTAKES:
      v.mistakes = static_cast<Mistakes>(index);
      break;
    case CLOCK:
      v.clock_shown = index == 0;
      break;
    case NUMBER_FIRST:
      v.number_first = index == 1;
      break;
    case LOOK:
      v.look = static_cast<Look>(index);
      break;
    case LANGUAGE:
      v.language = index;
      break;
  }
}

void PlayerSettings::set(Choice choice, bool on) { choose(choice, choice == CLOCK ? (on ? 0 : 1) : (on ? 1 : 0)); }

void PlayerSettings::choose(Choice choice, int index) {
  // Has to come before the comparison below, because a successful read replaces values_ and with
  // it the choice the new index is compared to.
  readAgainIfUnread();
  const int count = static_cast<int>(choiceWords(choice).size());
  // Choosing what is already chosen ends here, without a write.
  if (index < 0 || index >= count || indexIn(values_, choice) == index) return;
  setIndex(values_, choice, index);
  save();
  if (choice == LANGUAGE) applyLanguage();
}

void PlayerSettings::next(Choice choice) {
  readAgainIfUnread();
  const int count = static_cast<int>(choiceWords(choice).size());
  // The remainder wraps the last choice to the first: for LOOK, with three choices, index 2 gives
  // (2 + 1) % 3 = 0.
  if (count > 0) choose(choice, (indexIn(values_, choice) + 1) % count);
}

// While kept_file refuses the write, the choice lives on in values_ alone.
void PlayerSettings::save() const { kept_file::write(kFileName, toText(values_), "Settings"); }

std::string PlayerSettings::toText(const Values& v) {
  std::string out(kHeader);
  for (const FileWords& f : fileWords()) {
    out += '\n';
    out += f.name;
    out += ' ';
    out += f.words[static_cast<size_t>(indexIn(v, f.choice))];
  }
  out += '\n';
  return out;
}

std::optional<PlayerSettings::Values> PlayerSettings::parseText(const std::string& text, std::string& why) {
  // Choices gather in a local copy, so a fault on a late line returns nothing rather than half the
  // settings.
  Values v;
  TextLines lines(text);
  bool first = true;
  bool look_given = false;
  // The switch of earlier versions and the look it kept.
  bool remember_look = false, light_look = false;
  for (std::string_view line; lines.next(line);) {
    if (first) {
      if (line != kHeader) {
        why = "it does not begin with \"" + std::string(kHeader) + "\"";
        return std::nullopt;
      }
      first = false;
      continue;
    }
    const size_t space = line.find(' ');
    // The name ends at the first space and the rest is the value, so "sound on off" has the value
    // "on off" and is refused as no choice.
    if (space == std::string_view::npos || space == 0) {
      why = "it holds a line without a name and a value";
      return std::nullopt;
    }
    const std::string_view name = line.substr(0, space);
    const std::string_view value = line.substr(space + 1);
    if (name == "look") {
      if (value != "dark" && value != "light") {
        // Quoting at most 20 characters keeps a damaged file from flooding the log.
        why = "the look is \"" + std::string(value.substr(0, 20)) + "\", neither dark nor light";
        return std::nullopt;
      }
      light_look = value == "light";
    } else if (name == "remember-look") {
      if (value != "on" && value != "off") {
        why = "remember-look is \"" + std::string(value.substr(0, 20)) + "\", neither on nor off";
        return std::nullopt;
      }
      remember_look = value == "on";
    } else if (const FileWords* f = wordsNamed(name)) {
      int index = -1;
      for (size_t i = 0; i < f->words.size(); ++i) {
        if (f->words[i] == value) index = static_cast<int>(i);
      }
      if (index < 0) {
        why = std::string(name) + " is \"" + std::string(value.substr(0, 20)) + "\", no choice of it";
        return std::nullopt;
      }
      // When a setting appears twice, the later line wins.
      setIndex(v, f->choice, index);
      look_given |= f->choice == LOOK;
    }
  }
  // Still true only when no line was read at all.
  if (first) {
    why = "it is empty";
    return std::nullopt;
  }
  // Decided after the last line because the older lines may come in either order. "remember-look
  // on" with "look light" gives LIGHT, either one alone gives DARK, and a board-look line
  // overrules both.
  if (!look_given) v.look = remember_look && light_look ? Look::LIGHT : Look::DARK;
  return v;
}
