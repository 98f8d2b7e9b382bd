// The web game's host. The services asked by name are answered by the page's halves of the hint
// module (page/hints.js: the step finder; page/puzzles.js: the puzzle maker, solver and grader),
// which the page fetches once a game screen is up or a service is first asked for. Each answers
// the reply's length in bytes, kept by the page for its take call, or -1 while the module is on
// its way, -2 when it cannot be had.
#include "WebHost.h"

#include <emscripten/emscripten.h>
#include <unistd.h>

#include <cstring>

#include "BrowserFileStore.h"
#include "engine/Log.h"

extern "C" {
// The page's console (page/module.js): a line of the game's log, to console.error when `error`,
// else to console.log.
EM_IMPORT(page_log) void page_log(int error, const char* text);
// hints_ask answers 0 or more for a reply (hints_take copies it), and the page calls
// web_hints_ready once a finder that was on its way is there.
EM_IMPORT(hints_ask) int hints_ask(const unsigned char* board, int size);
EM_IMPORT(hints_take) void hints_take(unsigned char* reply);
// These answer more than 0 for a reply (puzzles_take copies it); the game asks again for one on
// its way.
EM_IMPORT(puzzles_fresh) int puzzles_fresh(int level);
EM_IMPORT(puzzles_daily) int puzzles_daily(int year, int month, int day);
EM_IMPORT(puzzles_check) int puzzles_check(const unsigned char* givens);
EM_IMPORT(puzzles_take) void puzzles_take(unsigned char* reply);
}

namespace web {

namespace {

using engine::Reply;

Reply hints(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>& reply) {
  const int length = hints_ask(data, static_cast<int>(size));
  if (length == -1) return Reply::Pending;
  if (length < 0) return Reply::Unavailable;
  reply.resize(static_cast<std::size_t>(length));
  if (length > 0) hints_take(reply.data());
  return Reply::Replied;
}

Reply puzzles(int length, std::vector<std::uint8_t>& reply) {
  if (length == -1) return Reply::Pending;
  if (length <= 0) return Reply::Unavailable;
  reply.resize(static_cast<std::size_t>(length));
  puzzles_take(reply.data());
  return Reply::Replied;
}

}  // namespace

WebHost::WebHost() : files_(browserFileStore()) {}

// The page's seed, else the browser's crypto source (the page's getentropy).
void WebHost::entropy(void* bytes, std::size_t size) {
  if (seed > 0 && size == sizeof(std::uint64_t)) {
    const auto given = static_cast<std::uint64_t>(seed);
    std::memcpy(bytes, &given, sizeof given);
    return;
  }
  getentropy(bytes, size);
}

void WebHost::log(const engine::LogLine& line) {
  if (line.level == engine::LogLevel::Error || verbose) {
    page_log(line.level == engine::LogLevel::Error ? 1 : 0, line.text.c_str());
  }
  engine::Log::clear();  // the console keeps them; the page has no other reader
}

Reply WebHost::request(std::string_view service, const std::uint8_t* data, std::size_t size,
                       std::vector<std::uint8_t>& reply) {
  if (service == "hints") return hints(data, size, reply);
  if (service == "fresh-puzzle" && size == 1) return puzzles(puzzles_fresh(data[0]), reply);
  if (service == "daily-puzzle" && size == 4)
    return puzzles(puzzles_daily(data[0] << 8 | data[1], data[2], data[3]), reply);
  if (service == "puzzle-check" && size == 81) return puzzles(puzzles_check(data), reply);
  return Reply::Unavailable;
}

}  // namespace web
