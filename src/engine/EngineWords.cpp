// The player's language: which table of words is wanted, and the texts in it.
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
// "pt-BR" -> "pt", "DE" -> "de".
std::string primaryLanguage(const std::string& code) {
  std::string out;
  for (char c : code) {
    if (c == '-' || c == '_') break;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}
}  // namespace

// The code is stored raw, because "phone" is a marker that resolveLanguage swaps for the phone's
// own language.
void Engine::chooseLanguage(const std::string& code) {
  chosenLanguage_ = code;
  resolveLanguage();
}

void Engine::setPhoneLanguage(const std::string& code) {
  phoneLanguage_ = primaryLanguage(code);
  resolveLanguage();
}

void Engine::resolveLanguage() {
  // Chosen "phone" with phone language "en" gives an empty code, which stands for English; "pt-BR"
  // gives "pt".
  std::string code = chosenLanguage_ == "phone" ? phoneLanguage_ : primaryLanguage(chosenLanguage_);
  if (code == "en") code.clear();
  if (code == wordsWanted_) return;
  // Set before the host is asked, so that a host answering from inside wantWords passes the check
  // in setWords.
  wordsWanted_ = code;
  // The old table goes at once: until setWords brings the new one, translate returns the English
  // text.
  if (words_) {
    words_.reset();
    markEverything();
  }
  host_.wantWords(code);
}

bool Engine::setWords(const std::string& code, const std::string& table) {
  // A table that arrives after the player has switched language again is refused here.
  if (code.empty() || code != wordsWanted_) return false;
  std::string why;
  std::optional<Words> read = Words::parse(table, why);
  if (!read) {
    Log::info("Words for \"" + code + "\" do not read (" + why + "); the texts stay English");
    return false;
  }
  words_ = std::move(read);
  markEverything();
  return true;
}

std::string Engine::translate(const std::string& english) const {
  return words_ ? words_->translate(english) : english;
}

void Engine::markEverything() {
  forEachObject([&](Object& o) { journal_.mark(o, kLook); });
}

}  // namespace engine
