// Stats: the player's statistics per level, and the small text file that keeps them.
//
// A game counts as played when its puzzle is first drawn and as won when the win panel comes up,
// unless it reached game over first; a continued game is the same game. A streak is wins in a row at one level: a game
// over ends it, and so does a new game started while a game of that level was left unfinished. To know the last, the
// statistics remember which level's game is still open (drawn, not yet won).
//
// The file, "sudoku-statistics.txt" in the data directory, one item a line:
//
//   sudoku-statistics 1
//   level Easy played 3 won 2 streak 1 best 183250 total 402000
//   open Easy
//   daily 2027-01-02 2027-01-03       the days whose daily puzzle was solved, oldest first
//
// best and total are winning times in whole milliseconds ("-" for best before the first win);
// the average is total / won. A level without a line has nothing yet; "open" is left out when no
// game is open. The file is read as forgivingly as the saved game (TextLines.h: a byte order
// mark, blank lines, CR or CR LF line ends, spaces at a line's end, no final line end). Anything
// else, or numbers that cannot belong together (more wins than games, a streak longer than the
// wins, ...), makes the file damaged: it is moved aside under a stamped name and the statistics
// start afresh. A file that cannot be read at all is never written over (KeptFile.h).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stats {

struct LevelStats {
  int played = 0;
  int won = 0;
  int streak = 0;
  int64_t best_ms = -1;  // -1 before the first win
  int64_t total_ms = 0;  // all winning times together

  // The average winning time in whole milliseconds; -1 before the first win.
  int64_t averageMs() const { return won > 0 ? total_ms / won : -1; }
  bool operator==(const LevelStats&) const = default;
};

struct Stats {
  std::map<std::string, LevelStats> levels;  // by level key; a missing level has nothing yet
  std::optional<std::string> open;           // the level of the game drawn and not yet won
  std::vector<std::string> daily_solved;     // "YYYY-MM-DD" of each daily puzzle solved, in order

  LevelStats of(const std::string& level) const;
  bool operator==(const Stats&) const = default;
};

// What a win did to the best time.
struct WinResult {
  bool new_best = false;  // an earlier best was beaten (a first win has none to beat)
  int64_t best_ms = -1;   // the best time after this win
};

// Games played with no limit on mistakes are counted apart from three-lives games, under a key
// of their own: the level's key followed by "NoLimit" ("EasyNoLimit"), which reads as any other.
std::string modeKey(const std::string& level, bool no_limit);

// The heading under which puzzles the player typed in (or opened from a link) are counted.
inline constexpr const char* kEnteredHeading = "Entered";

// The moments that count, each under a level's key or a mode key.
void gameDrawn(Stats& s, const std::string& level);
void gameContinued(Stats& s, const std::string& level);
void gameLost(Stats& s, const std::string& level);
WinResult gameWon(Stats& s, const std::string& level, int64_t time_ms);
// A board finished after its game reached game over (and was played on): the game was played
// and lost, never won. No win, no time, and the streak stays broken.
void gameSolvedAfterGameOver(Stats& s, const std::string& level);

// The day's puzzle of `date` ("YYYY-MM-DD") was solved; a day counts once.
void dailySolved(Stats& s, const std::string& date);
// Days in a row whose daily puzzle was solved, up to `today` or the day before it (a streak
// stands until a whole day passes without one).
int dailyStreak(const Stats& s, const std::string& today);
// The days kept: the newest ones, which the streak and the last months need.
inline constexpr size_t kDailyKept = 800;

// The file's text, and back. parseText answers nothing for a damaged text and says why.
std::string toText(const Stats& s);
std::optional<Stats> parseText(const std::string& text, std::string& why);

constexpr const char* kFileName = "sudoku-statistics.txt";

// The statistics in the data directory: fresh ones when there is no file; a damaged file is
// moved aside (with a log line) and reads as fresh ones.
Stats load();
void save(const Stats& s);

// A time as the clock shows it (HH:MM:SS), from whole milliseconds.
std::string timeText(int64_t ms);

}  // namespace stats
