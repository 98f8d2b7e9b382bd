/*
 * Turns lines of text into calls on the engine and prints what the engine recorded in return.
 * Runner::run cuts the comment, splits the line into words, finds the command in one table, checks
 * the argument count and only then calls the handler. A handler receives a Call, a bundle of
 * references to the engine, the output and the runner's own counters, and reports a problem by
 * returning a non-empty string, which run passes to fail. The sound, vibration and shared-link
 * counters live in the Runner, so "new" means since the last such command. Once quit has run,
 * further commands are refused.
 */
#include "Runner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "ShownText.h"
#include "engine/Accessible.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/View.h"

namespace headless {

namespace {

// A script may ask for many frames, but one line must end in seconds even under the sanitizers.
constexpr double kMostFrames = 100000;
constexpr double kLongestFrame = 3600;
// A file given to the game is read up to this size; a backup is a few kilobytes.
constexpr size_t kLargestGiven = 256 * 1024;
// Far past the screen's 1080 x 1920, well inside what a float holds exactly enough to hit test.
constexpr double kFarthestTap = 1000000;

// Splits on any whitespace, so runs of spaces or tabs never yield an empty word, and a blank line
// gives an empty list.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// True only when the whole word is one finite number. The classic locale keeps '.' as the decimal
// point whatever the global locale is.
bool number(const std::string& text, double& value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  // Without the eof test "12x" would pass as 12, because extraction stops quietly at the first
  // character that does not fit.
  return !in.fail() && in.eof() && std::isfinite(value);
}

std::string inQuotes(const std::string& text) {
  std::string out = "\"";
  out += shownText(text);
  out += '"';
  return out;
}

// One line being run, and the runner state its command may read or change.
struct Call {
  engine::Engine& engine;
  std::ostream& out;
  // These three are marks into the engine's growing lists: how many entries have been reported so
  // far. They refer to the Runner's members, so a mark moved by one line still holds for the next.
  size_t& soundsSeen;
  size_t& vibrationsSeen;
  size_t& sharedSeen;
  bool& finished;
  const std::string& line;            // comment removed
  const std::vector<std::string>& w;  // w[0] is the command
};

// A command answers "" when it ran, or what was wrong with the line.
using Handler = std::string (*)(Call&);

// One row of the table. The argument limits leave out the command's own name, and run enforces
// them before calling the handler, so a handler may read w[1] up to w[minArguments] without
// checking; anything past that needs a look at w.size().
struct Command {
  const char* name;
  const char* arguments;  // as `help` shows them
  const char* what;
  size_t minArguments, maxArguments;
  Handler run;
};

// Declared ahead of its definition because the table holds help, and help walks the table.
const std::vector<Command>& commands();

std::string noObject(const std::string& name) { return "no object named " + inQuotes(name) + " in the scene"; }

std::string scene(Call& c) {
  if (!c.engine.hasScene(c.w[1])) return "no scene named " + inQuotes(c.w[1]);
  c.engine.loadScene(c.w[1]);
  return "";
}

// "frame 0.5 3" runs three frames of half a second, and a COUNT of 0 runs none. Both values are
// checked before the first frame runs.
std::string frame(Call& c) {
  double seconds = 1.0 / 60, count = 1;
  if (c.w.size() > 1 && (!number(c.w[1], seconds) || seconds < 0 || seconds > kLongestFrame)) {
    return "frame: SECONDS must be a number from 0 to 3600, not " + inQuotes(c.w[1]);
  }
  // COUNT is parsed as a double, so 2.5 has to be refused by comparing it with its floor. The
  // upper bound also keeps the later cast to long in range.
  if (c.w.size() > 2 && (!number(c.w[2], count) || count < 0 || count != std::floor(count) || count > kMostFrames)) {
    return "frame: COUNT must be a whole number from 0 to 100000, not " + inQuotes(c.w[2]);
  }
  // A frame may make the game quit, and then the frames left over are dropped without an error.
  for (long i = 0; i < static_cast<long>(count) && !c.engine.hasQuit(); ++i)
    c.engine.runFrame(static_cast<float>(seconds));
  return "";
}

std::string tapOrSubmit(Call& c) {
  const std::string& cmd = c.w[0];
  engine::Object* o = c.engine.find(c.w[1]);
  if (o == nullptr) return noObject(c.w[1]);
  // submit needs a Selectable. tap also accepts a plain object as long as it has a rectangle,
  // since the hit test decides what is really touched.
  if (o->get<engine::Selectable>() == nullptr && (cmd == "submit" || !o->hasRect())) {
    return inQuotes(c.w[1]) + " is not a control";
  }
  if (cmd == "submit") {
    c.engine.submitObject(*o);
  } else if (!o->activeInHierarchy()) {
    // A hidden control ignores taps; a finger there would reach whatever is shown instead,
    // which a script naming this control does not mean.
  } else if (o->hasRect()) {
    // Through the hit test, as a finger would: a panel in front takes the tap.
    engine::Rect r = o->screenRect();
    c.engine.tapAt(r.x, r.y);
  } else {
    // Reached only by an active control that has no rectangle, and so no point to send through the
    // hit test.
    c.engine.tapObject(*o);
  }
  return "";
}

std::string tapAt(Call& c) {
  double x, y;
  if (!number(c.w[1], x) || !number(c.w[2], y)) return "tap-at: X and Y must be numbers: " + shownText(c.line);
  // Compared as doubles, before the narrowing to float.
  if (std::fabs(x) > kFarthestTap || std::fabs(y) > kFarthestTap) {
    return "tap-at: X and Y must be from -1000000 to 1000000 screen units: " + shownText(c.line);
  }
  c.engine.tapAt(static_cast<float>(x), static_cast<float>(y));
  return "";
}

std::string key(Call& c) {
  if (c.w[1] != "back") return "key: the only key is \"back\", not " + inQuotes(c.w[1]);
  c.engine.pressKey(engine::Key::Escape);
  return "";
}

std::string viewport(Call& c) {
  double width, height;
  if (!number(c.w[1], width) || !number(c.w[2], height) || width < 1 || height < 1 || width > 1e5 || height > 1e5) {
    return "viewport: WIDTH and HEIGHT must be numbers from 1 to 100000: " + shownText(c.line);
  }
  c.engine.setViewport(static_cast<float>(width), static_cast<float>(height));
  // Read after setViewport, so the line printed shows the layout and size that now apply, not the
  // ones before.
  engine::Vec2 screen = c.engine.screenSize();
  c.out << "viewport: " << engine::variantName(*c.engine.variant()) << " " << std::lround(screen.x) << "x"
        << std::lround(screen.y) << "\n";
  return "";
}

// Serves both pause-app and resume-app; the command word itself decides which.
std::string pauseOrResume(Call& c) {
  c.engine.applicationPaused(c.w[0] == "pause-app");
  return "";
}

std::string phoneLook(Call& c) {
  if (c.w[1] != "light" && c.w[1] != "dark") return "phone-look: light or dark, not " + shownText(c.w[1]);
  c.engine.setPhoneLook(c.w[1] == "light");
  return "";
}

// Shows the newest offer without using it up, so asking twice prints the same file twice.
std::string offered(Call& c) {
  const auto& files = c.engine.offeredFiles();
  if (files.empty()) return "offered: the game has offered no file";
  c.out << "offered " << files.back().name << " (" << files.back().text.size() << " bytes)\n" << files.back().text;
  // Ends the output on a line of its own. The byte count above does not include this added
  // newline.
  if (!files.back().text.empty() && files.back().text.back() != '\n') c.out << "\n";
  return "";
}

std::string giveFile(Call& c) {
  std::ifstream in(c.w[1], std::ios::binary);
  if (!in) return "give-file: cannot read " + shownText(c.w[1]);
  std::string text;
  char chunk[4096];
  // Reads at most one chunk past the limit, however big the file is. A file of exactly 256 KiB
  // fills 64 chunks, the next read adds nothing, and it is accepted; one more byte makes it too
  // large.
  while (in && text.size() <= kLargestGiven) {
    in.read(chunk, sizeof chunk);
    // The last read usually comes up short and sets the stream's fail state, yet its bytes count,
    // so gcount is what tells how much to append.
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  if (text.size() > kLargestGiven) return "give-file: larger than 256 KiB: " + shownText(c.w[1]);
  c.engine.receiveText(text);
  return "";
}

std::string tree(Call& c) {
  const engine::Object* subtree = nullptr;
  // With no NAME the subtree stays null, which stands for the whole scene.
  if (c.w.size() > 1 && (subtree = c.engine.find(c.w[1])) == nullptr) return noObject(c.w[1]);
  c.out << engine::treeJson(c.engine, subtree) << "\n";
  return "";
}

std::string board(Call& c) {
  std::string text = boardText(c.engine);
  if (text.empty()) return "board: this scene has no board";
  c.out << text;
  return "";
}

std::string log(Call& c) {
  for (const auto& l : engine::Log::take()) c.out << engine::levelName(l.level) << ": " << l.text << "\n";
  return "";
}

// With 5 sounds played and 3 already reported, prints "sounds: 5 (2 new)" and the last two names.
// The subtraction is unsigned, so the mark must not exceed the list's size.
std::string sounds(Call& c) {
  const auto& played = c.engine.playedSounds();
  c.out << "sounds: " << played.size() << " (" << played.size() - c.soundsSeen << " new)";
  for (size_t i = c.soundsSeen; i < played.size(); ++i) c.out << " " << played[i].clip;
  c.out << "\n";
  c.soundsSeen = played.size();
  return "";
}

std::string vibrations(Call& c) {
  const auto& felt = c.engine.vibrations();
  c.out << "vibrations: " << felt.size() << " (" << felt.size() - c.vibrationsSeen << " new)";
  for (size_t i = c.vibrationsSeen; i < felt.size(); ++i) c.out << " " << felt[i] << "ms";
  c.out << "\n";
  c.vibrationsSeen = felt.size();
  return "";
}

std::string paste(Call& c) {
  // The text is cut from the line rather than joined from the words, which keeps its inner
  // spacing: "paste  a  b" gives "a  b". The first match is the command itself, as only whitespace
  // can stand before it.
  size_t start = c.line.find("paste") + 5;
  while (start < c.line.size() && c.line[start] == ' ') ++start;
  c.engine.receiveText(c.line.substr(start));
  return "";
}

// Prints nothing at all when no link is new, unlike sounds and vibrations, which print their
// totals regardless.
std::string shared(Call& c) {
  const auto& links = c.engine.sharedLinks();
  for (size_t i = c.sharedSeen; i < links.size(); ++i) c.out << "shared: #" << shownText(links[i]) << "\n";
  c.sharedSeen = links.size();
  return "";
}

std::string said(Call& c) {
  for (const std::string& words : c.engine.takeAnnouncements()) c.out << "said: " << words << "\n";
  return "";
}

// A bare "echo" is allowed and prints an empty line: start then equals the line's length, where
// substr gives "".
std::string echo(Call& c) {
  size_t start = c.line.find("echo") + 4;
  while (start < c.line.size() && c.line[start] == ' ') ++start;
  // The text goes out as data: a control byte in it is shown, not obeyed.
  c.out << shownText(c.line.substr(start), SIZE_MAX) << "\n";
  return "";
}

std::string quit(Call& c) {
  c.engine.quit();
  // Makes run refuse later commands, and keeps runAll from quitting the engine a second time.
  c.finished = true;
  return "";
}

std::string help(Call& c) {
  for (const Command& command : commands()) {
    std::string usage = std::string(command.name) + (*command.arguments ? " " : "") + command.arguments;
    // Pads the usage to 24 columns: "tap NAME" is 8 characters and gets 16 spaces. A usage of 24
    // or more still gets one space.
    c.out << "  " << usage << std::string(usage.size() < 24 ? 24 - usage.size() : 1, ' ') << command.what << "\n";
  }
  return "";
}

// Built on the first call and kept for the rest of the program, so the pointer run takes into it
// stays valid. A new command needs only a handler and a row here.
const std::vector<Command>& commands() {
  static const std::vector<Command> table = {
      {"scene", "NAME", "load a scene", 1, 1, scene},
      {"frame", "[SECONDS [COUNT]]", "run COUNT frames (default 1) of SECONDS each (default 1/60)", 0, 2, frame},
      {"tap", "NAME", "tap the centre of NAME's rectangle, through the hit test", 1, 1, tapOrSubmit},
      {"tap-at", "X Y", "tap a point in screen units (1080 x 1920, y up)", 2, 2, tapAt},
      {"submit", "NAME", "a submit (confirm) action on the control NAME", 1, 1, tapOrSubmit},
      {"key", "back", "the back key goes down in the next frame", 1, 1, key},
      {"viewport", "W H",
       "the screen is W x H (pixels, or any unit): the scene takes the layout of the nearest shape "
       "(portrait, landscape or wide) and prints it with the screen's size in units; until then the "
       "screen is the reference one (1080 x 1920, portrait)",
       2, 2, viewport},
      {"pause-app", "", "the application goes to the background", 0, 0, pauseOrResume},
      {"resume-app", "", "the application comes back", 0, 0, pauseOrResume},
      {"phone-look", "light|dark", "the phone's own look turns light or dark (dark until told)", 1, 1, phoneLook},
      {"offered", "", "the last file the game offered the player (a backup): its name, size and text", 0, 0, offered},
      {"give-file", "PATH", "the player gives the game the text of the file PATH (a backup to restore)", 1, 1,
       giveFile},
      {"tree", "[NAME]", "the scene tree (or NAME's subtree) as one JSON line", 0, 1, tree},
      {"board", "", "the board as text, one row a line", 0, 0, board},
      {"log", "", "the log lines since the last `log`, then forgets them", 0, 0, log},
      {"sounds", "", "how many sounds have played, and their names", 0, 0, sounds},
      {"vibrations", "", "how many vibrations were asked for, and their lengths", 0, 0, vibrations},
      {"said", "", "what a screen reader was told since the last `said`, one line each", 0, 0, said},
      {"paste", "TEXT", "the player gives the game TEXT (the rest of the line), as if pasted", 1, SIZE_MAX, paste},
      {"shared", "", "the links the game shared since the last `shared`, one line each", 0, 0, shared},
      {"echo", "TEXT", "print TEXT (to label what follows)", 0, SIZE_MAX, echo},
      {"help", "", "this list", 0, 0, help},
      {"quit", "", "end in an orderly way (the end of input does the same)", 0, 0, quit},
  };
  return table;
}

}  // namespace

// Keeps references only, so the engine and both streams must outlive the Runner.
Runner::Runner(engine::Engine& engine, std::ostream& out, std::ostream& err) : engine_(engine), out_(out), err_(err) {
  // Until a script says otherwise the screen is the reference design, laid out as a phone of that
  // shape lays it out, so what the runner shows is what a phone would.
  const engine::Vec2 reference = engine.screenDesigns().reference;
  engine.setViewport(reference.x, reference.y);
}

// The result is always false, so that run can report and return in one statement.
bool Runner::fail(int lineNumber, const std::string& message) {
  err_ << "line " << lineNumber << ": " << message << "\n";
  err_.flush();
  return false;
}

bool Runner::run(const std::string& rawLine, int lineNumber) {
  // A '#' cuts the line even inside a word or a pasted text. With none, find gives npos and substr
  // keeps the whole line.
  std::string line = rawLine.substr(0, rawLine.find('#'));
  auto w = words(line);
  // Blank and comment lines succeed, even after quit, because this comes before the finished
  // check.
  if (w.empty()) return true;
  if (finished_) return fail(lineNumber, "the run has already ended (after quit)");

  const Command* command = nullptr;
  for (const Command& c : commands())
    if (w[0] == c.name) command = &c;
  if (command == nullptr) return fail(lineNumber, "unknown command " + inQuotes(w[0]));

  size_t given = w.size() - 1, min = command->minArguments, max = command->maxArguments;
  if (given < min || given > max) {
    return fail(lineNumber,
                inQuotes(w[0]) + " takes " +
                    (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                    " argument(s): " + shownText(line));
  }
  // Call refers to the local line and w, so a handler must not keep it beyond its own run.
  Call call{engine_, out_, soundsSeen_, vibrationsSeen_, sharedSeen_, finished_, line, w};
  std::string problem = command->run(call);
  return problem.empty() ? true : fail(lineNumber, problem);
}

int Runner::runAll(std::istream& in) {
  int bad = 0, lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Drops the carriage return of a script with Windows line endings. Splitting into words would
    // ignore it, but paste and echo take the rest of the line as it stands.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!run(line, lineNumber)) ++bad;
    out_.flush();
  }
  // Input that ends without a quit command still shuts the engine down, once.
  if (!finished_) {
    engine_.quit();
    finished_ = true;
  }
  out_.flush();
  return bad;
}

std::string boardText(const engine::Engine& engine) {
  // The first grid shown: the parent of the first grid cell in tree order.
  const engine::Object* grid = nullptr;
  // The walk visits every object, so the null test is what keeps the first match.
  engine.forEachObject([&](engine::Object& o) {
    if (grid == nullptr && o.get<engine::GridCell>() != nullptr && o.activeInHierarchy()) grid = o.parent();
  });
  if (grid == nullptr) return "";
  // The defaults mark a place no cell has claimed: it prints as "?" and its block -1 differs from
  // that of a real cell.
  struct Shown {
    std::string text = "?";
    int block = -1;
  };
  std::vector<std::vector<Shown>> rows;
  for (size_t i = 0; i < grid->childCount(); ++i) {
    const engine::Object* o = grid->child(i);
    const engine::GridCell* cell = o->get<engine::GridCell>();
    if (cell == nullptr) continue;
    engine::GridPlace p = cell->place();
    if (!p.valid()) continue;
    // Rows and columns grow to fit each place, so the children may come in any order: a first cell
    // in row 4 makes five rows. Two cells with the same place leave the later one.
    if (rows.size() <= static_cast<size_t>(p.row)) rows.resize(p.row + 1);
    auto& row = rows[p.row];
    if (row.size() <= static_cast<size_t>(p.column)) row.resize(p.column + 1);
    const engine::Text* value = cell->value.get();
    std::string text = value ? value->text() : "?";
    row[p.column] = {(text == " " || text.empty()) ? "." : text, p.block};
  }
  size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  // Evens out the rows, so that the loops below can index any row up to the widest column.
  for (auto& row : rows) row.resize(columns);
  // A space between blocks across a row, an empty line between blocks down a column.
  std::string out;
  for (size_t r = 0; r < rows.size(); ++r) {
    // Only the first column decides where the empty line goes. With 3 x 3 blocks on a 9 x 9 board
    // it falls before rows 3 and 6, counted from 0.
    if (r > 0 && columns > 0 && rows[r][0].block != rows[r - 1][0].block) out += "\n";
    for (size_t c = 0; c < columns; ++c) {
      if (c > 0 && rows[r][c].block != rows[r][c - 1].block) out += " ";
      out += rows[r][c].text;
    }
    out += "\n";
  }
  return out;
}

}  // namespace headless
