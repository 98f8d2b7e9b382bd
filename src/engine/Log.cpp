/*
 * Stores log lines in one shared buffer and, when an engine exists, passes the line just stored to
 * its host.
 */
#include "engine/Log.h"

#include "engine/Engine.h"

namespace engine {
namespace {
std::vector<LogLine>& buffer() {
  // Made on first use, so a line can be written even while other files' static objects are being
  // constructed.
  static std::vector<LogLine> lines;
  return lines;
}
void write(LogLevel level, std::string_view text) {
  buffer().push_back({level, std::string(text)});
  if (Engine::exists()) Engine::current().host().log(buffer().back());
}
}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::lines() { return buffer(); }
std::vector<LogLine> Log::take() {
  std::vector<LogLine> out;
  out.swap(buffer());
  return out;
}
void Log::clear() { buffer().clear(); }

const char* levelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

}  // namespace engine
