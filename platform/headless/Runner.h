// The headless runner: the real game without a screen, driven by a script of commands, one per
// line. It is how scripted plays, bug reports and acceptance checks drive the game.
//
//   scene NAME              load a scene; when it returns, its objects are created, enabled, started
//   frame [SECONDS [COUNT]] run COUNT frames (default 1) of SECONDS each (default 1/60)
//   tap NAME                tap the centre of NAME's rectangle, through the hit test
//   tap-at X Y              tap a point in screen units (1080 x 1920, y up)
//   submit NAME             a submit (confirm) action on the control NAME
//   key back                the back key goes down in the next frame
//   viewport W H            the screen is W x H (pixels, or any unit): the scene takes the layout
//                           of the nearest shape (portrait, landscape or wide) and prints it with
//                           the screen's size in units. Without it the reference layout stands.
//   pause-app / resume-app  the application goes to the background / comes back
//   phone-look light|dark   the phone's own look turns light or dark (dark until told)
//   offered                 the last file the game offered the player (a backup): name, size, text
//   give-file PATH          the player gives the game the text of the file PATH (a backup)
//   tree [NAME]             the scene tree (or NAME's subtree) as one JSON line
//   board                   the board as text, one row a line
//   log                     the log lines since the last `log`, then forgets them
//   sounds                  how many sounds have played, and their names
//   vibrations              how many vibrations were asked for, and their lengths
//   said                    what a screen reader was told since the last `said`, one line each
//   paste TEXT              the player gives the game TEXT (the rest of the line), as if pasted
//   shared                  the links the game shared since the last `shared`, one line each
//   echo TEXT               print TEXT (to label what follows)
//   help                    the list of commands
//   quit                    end in an orderly way (the end of input does the same)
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
