// The diagnostic log: plain and error lines, kept in memory so that tests and the runner can read
// them, and told to the current engine's host as they are written (the web console).
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
}  // namespace Log

const char* levelName(LogLevel level);

}  // namespace engine
