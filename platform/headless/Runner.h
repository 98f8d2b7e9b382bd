// The headless runner: the real game without a screen, driven by a script of commands, one per
// line. It is how scripted plays, bug reports and acceptance checks drive the game.
//
// The commands, with what each takes and does, are listed once, in the table in Runner.cpp, which
// the parser reads and the `help` command prints.
// NAME is an object name (the first in tree order) or a path "A/B/C". `#` starts a comment.
// A bad line prints an error with its line number to stderr, changes nothing, and the run goes on.
// Input is data, never control: an echoed line shows its control bytes escaped and is cut to a
// few hundred characters; numbers out of range (a tap past a million screen units, more than
// 100000 frames or a frame longer than an hour) are refused.
#pragma once

#include <iosfwd>
#include <string>

namespace engine {
class Engine;
}

namespace headless {

class Runner {
 public:
  Runner(engine::Engine& engine, std::ostream& out, std::ostream& err);
  // Runs one line; false when it was a bad line.
  bool run(const std::string& line, int lineNumber);
  // Reads and runs every line, flushing after each; answers the number of bad lines.
  int runAll(std::istream& in);
  bool finished() const { return finished_; }

 private:
  bool fail(int lineNumber, const std::string& message);
  engine::Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  bool finished_ = false;
  size_t soundsSeen_ = 0;
  size_t vibrationsSeen_ = 0;
  size_t sharedSeen_ = 0;
};

// The first grid shown (engine::GridCell) as text, one row a line: each cell's value label ("."
// when it is blank), a space between blocks across a row and an empty line between blocks down
// it. "" when no grid is shown.
std::string boardText(const engine::Engine& engine);

}  // namespace headless
