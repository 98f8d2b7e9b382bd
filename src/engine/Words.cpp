#include "engine/Words.h"

#include <string_view>

namespace engine {

namespace {

// How far a part is looked up inside a part; the parts shrink each time, so this only bounds the work.
constexpr int kDeepest = 32;

std::string unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> pieces(const std::string& s) {
  std::vector<std::string> out;
  size_t from = 0;
  while (true) {
    const size_t at = s.find("{}", from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return out;
    from = at + 2;
  }
}

}  // namespace

std::optional<Words> Words::parse(const std::string& text, std::string& why) {
  Words w;
  std::string_view rest = text;
  int number = 0;
  while (!rest.empty()) {
    ++number;
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find(" = ");
    if (eq == std::string_view::npos || eq == 0) {
      why = "line " + std::to_string(number) + " has no \" = \"";
      return std::nullopt;
    }
    const std::string english = unescape(line.substr(0, eq));
    const std::string translated = unescape(line.substr(eq + 3));
    if (w.exact_.count(english) != 0) continue;  // the first stands
    w.keys_.push_back(english);
    if (english.find("{}") == std::string::npos) {
      w.exact_[english] = translated;
      continue;
    }
    Pattern p{pieces(english), pieces(translated)};
    if (p.from.size() != p.to.size()) {
      why = "line " + std::to_string(number) + " has another number of {} in its translation";
      return std::nullopt;
    }
    w.exact_[english] = translated;  // a key that is itself a text with "{}" in it
    w.patterns_.push_back(std::move(p));
  }
  return w;
}

std::string Words::translate(const std::string& english) const { return translateAt(english, 0); }

std::string Words::translateAt(const std::string& english, int depth) const {
  if (auto it = exact_.find(english); it != exact_.end()) return it->second;
  // A hint's reason nests deeply: cells in a list in a sentence, each with what it cannot be.
  if (depth >= kDeepest || english.empty()) return english;
  // Patterns that begin with words of their own first: one that begins with a part would take
  // another pattern's words into that part ("{} games played" in "Backup made: 3 games played").
  for (int pass = 0; pass < 2; ++pass) {
    for (const Pattern& p : patterns_) {
      if (p.from.front().empty() != (pass == 1)) continue;
      if (std::optional<std::string> out = fill(p, english, depth)) return *out;
    }
  }
  return english;
}

std::optional<std::string> Words::fill(const Pattern& p, const std::string& english, int depth) const {
  const std::string_view s = english;
  const std::string& first = p.from.front();
  const std::string& last = p.from.back();
  if (s.size() < first.size() + last.size() || s.substr(0, first.size()) != first ||
      s.substr(s.size() - last.size()) != last) {
    return std::nullopt;
  }
  // Each part runs to the next piece's first appearance; the last part to the last piece.
  std::vector<std::string> parts;
  size_t at = first.size();
  const size_t stop = s.size() - last.size();
  bool fits = true;
  for (size_t k = 1; k + 1 < p.from.size() && fits; ++k) {
    const size_t next = s.find(p.from[k], at + 1);
    if (next == std::string_view::npos || next > stop) {
      fits = false;
      break;
    }
    parts.emplace_back(s.substr(at, next - at));
    at = next + p.from[k].size();
  }
  if (!fits || at > stop || (p.from.size() > 1 && at == stop)) return std::nullopt;
  if (p.from.size() > 1) parts.emplace_back(s.substr(at, stop - at));
  std::string out = p.to.front();
  for (size_t k = 0; k < parts.size(); ++k) {
    out += translateAt(parts[k], depth + 1);
    out += p.to[k + 1];
  }
  return out;
}

}  // namespace engine
