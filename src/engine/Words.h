// Words: what the front ends show and speak, in the player's language.
//
// The game writes its texts in English. A table for another language, given as data, turns them
// into that language on their way to the front ends: labels as the page draws them, the names a
// screen reader reads and what it is told. The game itself, its files and the runner's tree keep
// the English texts, so nothing the game decides depends on a language.
//
// A table is text, one word a line, "English = translation", "#" starting a comment line and
// "\n" standing for a line break. "{}" in both halves stands for a part that differs from one
// time to the next (a number, a time, a level): "Mistakes: {} = Fehler: {}". A text is looked up
// whole first, then against the patterns in the table's order, those that begin with a part of
// their own last; a part a pattern took is looked up in its turn, so "Easy" in "saved game: Easy" is translated too. A
// text the table does not have stays English: never a key, never nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Words {
 public:
  // The table in `text`, or nothing with why (a line without " = ", a pattern whose halves hold
  // different numbers of "{}").
  static std::optional<Words> parse(const std::string& text, std::string& why);
  std::string translate(const std::string& english) const;
  // Every English text the table holds, in the table's order.
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  std::string translateAt(const std::string& english, int depth) const;
  struct Pattern {
    std::vector<std::string> from;  // the English pieces around each "{}"
    std::vector<std::string> to;    // the translation's
  };
  // The pattern's translation of `english`, or nothing when it does not fit.
  std::optional<std::string> fill(const Pattern& p, const std::string& english, int depth) const;
  std::map<std::string, std::string> exact_;
  std::vector<Pattern> patterns_;
  std::vector<std::string> keys_;
};

}  // namespace engine
