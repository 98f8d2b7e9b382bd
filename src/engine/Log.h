// The diagnostic log: plain and error lines, kept in memory so that tests and the runner can read them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void info(std::string_view text);
void error(std::string_view text);

// Lines written since the last take(), oldest first; take() forgets them.
const std::vector<LogLine>& lines();
std::vector<LogLine> take();
void clear();

// A front end may also want every line as it is written (the web console, stderr).
void setEcho(Callback<void(const LogLine&)> echo);
}  // namespace Log

const char* levelName(LogLevel level);

}  // namespace engine
