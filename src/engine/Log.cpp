/*
 * Keeps log lines in one list shared by the whole program and hands each new line to an optional
 * echo callback.
 */
#include "engine/Log.h"

namespace engine {
namespace {
// Built on first use, so logging works even while other static objects are being constructed.
std::vector<LogLine>& buffer() {
  static std::vector<LogLine> lines;
  return lines;
}
Callback<void(const LogLine&)>& echoSink() {
  static Callback<void(const LogLine&)> sink;
  return sink;
}
void write(LogLevel level, std::string_view text) {
  buffer().push_back({level, std::string(text)});
  if (echoSink()) echoSink()(buffer().back());
}
}  // namespace

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& Log::lines() { return buffer(); }
std::vector<LogLine> Log::take() {
  std::vector<LogLine> out;
  // The swap hands over the lines without copying them and leaves the buffer empty.
  out.swap(buffer());
  return out;
}
void Log::clear() { buffer().clear(); }
void Log::setEcho(Callback<void(const LogLine&)> echo) { echoSink() = std::move(echo); }

const char* levelName(LogLevel level) { return level == LogLevel::Error ? "error" : "info"; }

}  // namespace engine
