#include "save/Stats.h"

#include <string_view>
#include <vector>

#include "puzzles/Today.h"
#include "save/KeptFile.h"
#include "save/TextLines.h"

namespace stats {

namespace {

constexpr std::string_view kHeader = "sudoku-statistics 1";
// Far beyond any real count or time (about 31 years of play in milliseconds), far below overflow.
constexpr int64_t kLargestNumber = 1'000'000'000'000;

LevelStats& at(Stats& s, const std::string& level) { return s.levels[level]; }

bool parseCount(std::string_view text, int64_t& out) {
  if (text.empty() || text.size() > 13) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > kLargestNumber) return false;
  out = value;
  return true;
}

bool isLevelKey(std::string_view key) {
  if (key.empty() || key.size() > 32) return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Why a level line does not read, or nothing when it does (and `s` has its figures).
const char* parseLevelLine(const std::vector<std::string_view>& w, Stats& s) {
  static constexpr std::string_view kNames[] = {"played", "won", "streak", "best", "total"};
  if (w.size() != 12) return "it is no level line";
  const std::string key(w[1]);
  if (!isLevelKey(key)) return "it names no level key";
  if (s.levels.contains(key)) return "its level has another line";
  int64_t value[5] = {};
  for (size_t i = 0; i < 5; ++i) {
    if (w[2 + 2 * i] != kNames[i]) return "its figures are not in their order";
    const std::string_view number = w[3 + 2 * i];
    if (i == 3 && number == "-") {
      value[i] = -1;
    } else if (!parseCount(number, value[i]) || (i < 3 && value[i] > 0x7fffffff)) {
      return "a figure is no count";
    }
  }
  LevelStats l;
  l.played = static_cast<int>(value[0]);
  l.won = static_cast<int>(value[1]);
  l.streak = static_cast<int>(value[2]);
  l.best_ms = value[3];
  l.total_ms = value[4];
  // Figures the game could never have written together.
  const bool fits = l.won <= l.played && l.streak <= l.won && (l.won == 0) == (l.best_ms < 0) &&
                    (l.won > 0 || l.total_ms == 0) && (l.won == 0 || l.total_ms / l.won >= l.best_ms);
  if (!fits) return "its figures cannot belong together";
  s.levels.emplace(key, l);
  return nullptr;
}

void appendNumber(std::string& out, int64_t n) {
  char digits[20];
  int k = 0;
  do {
    digits[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && k < 20);
  while (k > 0) out += digits[--k];
}

std::string twoDigits(int64_t n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string modeKey(const std::string& level, bool no_limit) { return no_limit ? level + "NoLimit" : level; }

LevelStats Stats::of(const std::string& level) const {
  auto it = levels.find(level);
  return it == levels.end() ? LevelStats{} : it->second;
}

void gameDrawn(Stats& s, const std::string& level) {
  // The game left open is given up: its level's streak ends.
  if (s.open) at(s, *s.open).streak = 0;
  ++at(s, level).played;
  s.open = level;
}

void gameContinued(Stats& s, const std::string& level) {
  // Another level's game was open (drawn, never saved, then the saved one continued): it is given
  // up as surely as if a new game had been drawn over it.
  if (s.open && *s.open != level) at(s, *s.open).streak = 0;
  s.open = level;
}

void gameLost(Stats& s, const std::string& level) { at(s, level).streak = 0; }

WinResult gameWon(Stats& s, const std::string& level, int64_t time_ms) {
  if (time_ms < 0) time_ms = 0;
  LevelStats& l = at(s, level);
  ++l.won;
  // A game drawn before the statistics were reset (or before they existed) was never counted
  // as played; it is now, so there are never more wins than games.
  if (l.played < l.won) l.played = l.won;
  ++l.streak;
  l.total_ms += time_ms;
  WinResult result;
  result.new_best = l.best_ms >= 0 && time_ms < l.best_ms;
  if (l.best_ms < 0 || time_ms < l.best_ms) l.best_ms = time_ms;
  result.best_ms = l.best_ms;
  if (s.open == level) s.open.reset();
  return result;
}

void dailySolved(Stats& s, const std::string& date) {
  const std::optional<long> day = today::dayNumber(date);
  if (!day) return;
  std::vector<std::string>& days = s.daily_solved;
  // Kept in date order: a day solved late (a puzzle left and finished days later) goes in its place.
  size_t at = days.size();
  while (at > 0 && days[at - 1] > date) --at;
  if (at > 0 && days[at - 1] == date) return;
  days.insert(days.begin() + static_cast<long>(at), date);
  if (days.size() > kDailyKept) days.erase(days.begin());
}

int dailyStreak(const Stats& s, const std::string& today_date) {
  const std::optional<long> now = today::dayNumber(today_date);
  if (!now || s.daily_solved.empty()) return 0;
  std::optional<long> last = today::dayNumber(s.daily_solved.back());
  if (!last || *last > *now || *now - *last > 1) return 0;
  int streak = 1;
  for (size_t i = s.daily_solved.size() - 1; i > 0; --i) {
    const std::optional<long> before = today::dayNumber(s.daily_solved[i - 1]);
    if (!before || *last - *before != 1) break;
    last = before;
    ++streak;
  }
  return streak;
}

void gameSolvedAfterGameOver(Stats& s, const std::string& level) {
  LevelStats& l = at(s, level);
  // As for a win of a game drawn before the statistics were reset: never more wins than games,
  // and here the game itself counts.
  if (l.played < l.won + 1) l.played = l.won + 1;
  l.streak = 0;
  if (s.open == level) s.open.reset();
}

std::string toText(const Stats& s) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, l] : s.levels) {
    if (l == LevelStats{}) continue;
    out += "level ";
    out += key;
    const int64_t figures[] = {l.played, l.won, l.streak, l.best_ms, l.total_ms};
    const char* names[] = {" played ", " won ", " streak ", " best ", " total "};
    for (size_t i = 0; i < 5; ++i) {
      out += names[i];
      if (figures[i] < 0) {
        out += '-';
      } else {
        appendNumber(out, figures[i]);
      }
    }
    out += '\n';
  }
  if (s.open) out += "open " + *s.open + "\n";
  if (!s.daily_solved.empty()) {
    out += "daily";
    for (const std::string& day : s.daily_solved) out += ' ' + day;
    out += '\n';
  }
  return out;
}

std::optional<Stats> parseText(const std::string& text, std::string& why) {
  Stats s;
  TextLines lines(text);
  int number = 0;
  bool header = true;
  const char* fault = nullptr;
  std::string_view line;
  while (fault == nullptr && lines.next(line)) {
    number = lines.number();
    if (header) {
      header = false;
      if (line != kHeader) fault = "it is not \"sudoku-statistics 1\"";
      continue;
    }
    const std::vector<std::string_view> w = lineWords(line);
    if (w[0] == "level") {
      fault = parseLevelLine(w, s);
    } else if (w[0] == "open" && w.size() == 2 && isLevelKey(w[1]) && !s.open) {
      s.open = std::string(w[1]);
    } else if (w[0] == "daily" && w.size() >= 2 && s.daily_solved.empty()) {
      for (size_t i = 1; i < w.size() && fault == nullptr; ++i) {
        // Days in order, each once, as the game writes them.
        if (!today::dayNumber(w[i]) || (i > 1 && w[i] <= w[i - 1]) || w.size() - 1 > kDailyKept) {
          fault = "it is no list of days in order";
        } else {
          s.daily_solved.emplace_back(w[i]);
        }
      }
    } else {
      fault = "it is no line of statistics";
    }
  }
  if (header) {
    why = "it is empty";
    return std::nullopt;
  }
  if (fault != nullptr) {
    // The line as it stands, cut short: enough to find it in the file.
    why = "line ";
    appendNumber(why, number);
    why += " \"";
    why.append(line.substr(0, 40));
    why += "\": ";
    why += fault;
    return std::nullopt;
  }
  return s;
}

Stats load() {
  const std::optional<std::string> text = kept_file::read(kFileName, "Statistics");
  if (!text) return {};
  std::string why;
  std::optional<Stats> s = parseText(*text, why);
  if (!s) {
    kept_file::moveAside(kFileName, "Statistics", why);
    return {};
  }
  return *s;
}

void save(const Stats& s) { kept_file::write(kFileName, toText(s), "Statistics"); }

std::string timeText(int64_t ms) {
  if (ms < 0) ms = 0;
  // As the clock shows play time: whole days are dropped.
  return twoDigits(ms / 3600000 % 24) + ":" + twoDigits(ms / 60000 % 60) + ":" + twoDigits(ms / 1000 % 60);
}

}  // namespace stats
