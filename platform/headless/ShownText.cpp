#include "ShownText.h"

#include <cstdint>

namespace headless {

namespace {

// The length of the well-formed UTF-8 sequence at `text[at]` and its code point, or 0 when the
// bytes there are not one (overlong forms, surrogates and values past U+10FFFF included).
size_t utf8Sequence(std::string_view text, size_t at, uint32_t& codePoint) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  size_t length;
  uint32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// Code points a terminal or an editor acts on rather than shows.
bool isControl(uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::string escaped(unsigned char byte) {
  switch (byte) {
    case '\t':
      return "\\t";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    default: {
      const char* hex = "0123456789abcdef";
      return std::string("\\x") + hex[byte >> 4] + hex[byte & 0xF];
    }
  }
}

}  // namespace

std::string shownText(std::string_view raw, size_t limit) {
  std::string out;
  size_t at = 0;
  while (at < raw.size()) {
    uint32_t codePoint = static_cast<unsigned char>(raw[at]);
    size_t length = codePoint < 0x80 ? 1 : utf8Sequence(raw, at, codePoint);
    std::string piece;
    if (length == 0) {
      piece = escaped(static_cast<unsigned char>(raw[at]));
      length = 1;
    } else if (isControl(codePoint)) {
      // A C1 control or a bidi override spans several bytes: escape each, so none survives.
      for (size_t i = 0; i < length; ++i) piece += escaped(static_cast<unsigned char>(raw[at + i]));
    } else {
      piece = raw.substr(at, length);
    }
    if (out.size() + piece.size() > limit) {
      out += "... (" + std::to_string(raw.size()) + " bytes in all)";
      return out;
    }
    out += piece;
    at += length;
  }
  return out;
}

}  // namespace headless
