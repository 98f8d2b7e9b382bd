#include "Runner.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/View.h"

namespace headless {

namespace {
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool number(const std::string& text, double& value) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  return !in.fail() && in.eof() && std::isfinite(value);
}
}  // namespace

Runner::Runner(engine::Engine& engine, std::ostream& out, std::ostream& err) : engine_(engine), out_(out), err_(err) {}

bool Runner::fail(int lineNumber, const std::string& message) {
  err_ << "line " << lineNumber << ": " << message << "\n";
  err_.flush();
  return false;
}

bool Runner::run(const std::string& rawLine, int lineNumber) {
  std::string line = rawLine.substr(0, rawLine.find('#'));
  auto w = words(line);
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  if (finished_) return fail(lineNumber, "the run has already ended (after quit)");

  auto findObject = [&](const std::string& name) -> engine::Object* {
    engine::Object* o = engine_.find(name);
    if (o == nullptr) fail(lineNumber, "no object named \"" + name + "\" in the scene");
    return o;
  };
  auto arity = [&](size_t min, size_t max) {
    if (w.size() - 1 < min || w.size() - 1 > max) {
      return fail(lineNumber,
                  "\"" + cmd + "\" takes " +
                      (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                      " argument(s): " + line);
    }
    return true;
  };

  if (cmd == "scene") {
    if (!arity(1, 1)) return false;
    if (!engine_.hasScene(w[1])) return fail(lineNumber, "no scene named \"" + w[1] + "\"");
    engine_.loadScene(w[1]);
    return true;
  }
  if (cmd == "frame") {
    if (!arity(0, 2)) return false;
    double seconds = 1.0 / 60, count = 1;
    if (w.size() > 1 && (!number(w[1], seconds) || seconds < 0 || seconds > 3600)) {
      return fail(lineNumber, "frame: SECONDS must be a number from 0 to 3600, not \"" + w[1] + "\"");
    }
    if (w.size() > 2 && (!number(w[2], count) || count < 0 || count != std::floor(count) || count > 1e7)) {
      return fail(lineNumber, "frame: COUNT must be a whole number from 0 to 10000000, not \"" + w[2] + "\"");
    }
    for (long i = 0; i < static_cast<long>(count) && !engine_.hasQuit(); ++i)
      engine_.runFrame(static_cast<float>(seconds));
    return true;
  }
  if (cmd == "tap" || cmd == "submit") {
    if (!arity(1, 1)) return false;
    engine::Object* o = findObject(w[1]);
    if (o == nullptr) return false;
    if (o->get<engine::Selectable>() == nullptr && (cmd == "submit" || !o->hasRect())) {
      return fail(lineNumber, "\"" + w[1] + "\" is not a control");
    }
    if (cmd == "submit") {
      engine_.submitObject(*o);
    } else if (!o->activeInHierarchy()) {
      // A hidden control ignores taps; a finger there would reach whatever is shown instead,
      // which a script naming this control does not mean.
    } else if (o->hasRect()) {
      // Through the hit test, as a finger would: a panel in front takes the tap.
      engine::Rect r = o->screenRect();
      engine_.tapAt(r.x, r.y);
    } else {
      engine_.tapObject(*o);
    }
    return true;
  }
  if (cmd == "tap-at") {
    if (!arity(2, 2)) return false;
    double x, y;
    if (!number(w[1], x) || !number(w[2], y)) return fail(lineNumber, "tap-at: X and Y must be numbers: " + line);
    engine_.tapAt(static_cast<float>(x), static_cast<float>(y));
    return true;
  }
  if (cmd == "key") {
    if (!arity(1, 1)) return false;
    if (w[1] != "back") return fail(lineNumber, "key: the only key is \"back\", not \"" + w[1] + "\"");
    engine_.pressKey(engine::Key::Escape);
    return true;
  }
  if (cmd == "pause-app" || cmd == "resume-app") {
    if (!arity(0, 0)) return false;
    engine_.applicationPaused(cmd == "pause-app");
    return true;
  }
  if (cmd == "tree") {
    if (!arity(0, 1)) return false;
    const engine::Object* subtree = nullptr;
    if (w.size() > 1 && (subtree = findObject(w[1])) == nullptr) return false;
    out_ << engine::treeJson(engine_, subtree) << "\n";
    return true;
  }
  if (cmd == "board") {
    if (!arity(0, 0)) return false;
    if (engine_.find("Cell0") == nullptr) return fail(lineNumber, "board: this scene has no board");
    out_ << boardText(engine_);
    return true;
  }
  if (cmd == "log") {
    if (!arity(0, 0)) return false;
    for (const auto& l : engine::Log::take()) out_ << engine::levelName(l.level) << ": " << l.text << "\n";
    return true;
  }
  if (cmd == "sounds") {
    if (!arity(0, 0)) return false;
    const auto& played = engine_.playedSounds();
    out_ << "sounds: " << played.size() << " (" << played.size() - soundsSeen_ << " new)";
    for (size_t i = soundsSeen_; i < played.size(); ++i) out_ << " " << played[i].clip;
    out_ << "\n";
    soundsSeen_ = played.size();
    return true;
  }
  if (cmd == "echo") {
    size_t start = line.find("echo") + 4;
    while (start < line.size() && line[start] == ' ') ++start;
    out_ << line.substr(start) << "\n";
    return true;
  }
  if (cmd == "quit") {
    if (!arity(0, 0)) return false;
    engine_.quit();
    finished_ = true;
    return true;
  }
  return fail(lineNumber, "unknown command \"" + cmd + "\"");
}

int Runner::runAll(std::istream& in) {
  int bad = 0, lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!run(line, lineNumber)) ++bad;
    out_.flush();
  }
  if (!finished_) {
    engine_.quit();
    finished_ = true;
  }
  out_.flush();
  return bad;
}

std::string boardText(const engine::Engine& engine) {
  std::string out;
  for (int row = 0; row < 9; ++row) {
    for (int col = 0; col < 9; ++col) {
      const engine::Object* cell = engine.find("Cell" + std::to_string(row * 9 + col));
      const engine::Object* label = cell ? cell->findChild("NumberText") : nullptr;
      const engine::Text* text = label ? label->get<engine::Text>() : nullptr;
      std::string digit = text ? text->text() : "?";
      out += (digit == " " || digit.empty()) ? "." : digit;
      if (col == 2 || col == 5) out += " ";
    }
    out += "\n";
    if (row == 2 || row == 5) out += "\n";
  }
  return out;
}

}  // namespace headless
