// The web game's step finder for hints: the technique code is not in this module but in one of
// its own (hints.wasm, built from platform/web/hints/), which the page fetches and runs
// (page/hints.js). A board goes to it as bytes and the reply comes back as bytes; until it has
// arrived the answer is that it is on its way.
#include "WebHints.h"

#include <emscripten/emscripten.h>

// The page's half (page/hints.js). hints_ask answers the reply's length in bytes, kept by the page
// for hints_take; -1 while the finder is on its way (the page fetches it and calls
// web_hints_ready), -2 when it cannot be had. hints_take copies that reply into `reply`.
extern "C" {
EM_IMPORT(hints_ask) int hints_ask(const unsigned char* board, int size);
EM_IMPORT(hints_take) void hints_take(unsigned char* reply);
}

help::FinderAnswer webStepFinder(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply) {
  const int length = hints_ask(board, static_cast<int>(size));
  if (length == -1) return help::FinderAnswer::Pending;
  if (length < 0) return help::FinderAnswer::Unavailable;
  reply.resize(static_cast<std::size_t>(length));
  if (length > 0) hints_take(reply.data());
  return help::FinderAnswer::Replied;
}
