/*
 * Joins paths and percent-escapes URI text purely as bytes, without consulting the file system.
 */
#include "engine/text/PathText.h"

#include <cstring>

namespace engine {

std::string pathCombine(std::string_view dir, std::string_view file) {
  if (file.empty()) return std::string(dir);
  if (dir.empty() || file.front() == '/') return std::string(file);
  std::string path(dir);
  // The early returns leave `dir` non-empty here, as back() requires.
  if (path.back() != '/') path += '/';
  path += file;
  return path;
}

namespace {

bool staysInUri(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // strchr also finds the terminating NUL, so a zero byte is ruled out first.
  return c != '\0' && std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr;
}

}  // namespace

std::string escapeUriString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes from 0x80 up: 0xC3 gives "C", then
    // "3".
    const auto c = static_cast<unsigned char>(ch);
    if (staysInUri(c)) {
      escaped += ch;
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  return escaped;
}

}  // namespace engine
