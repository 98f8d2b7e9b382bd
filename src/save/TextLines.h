// TextLines: the lines of a small text file of the game's own (statistics, settings), read as
// forgivingly as the saved game is. A byte order mark at the start is skipped; a line ends at
// "\n", "\r" or "\r\n", or at the end of the text (a final line end may be missing); spaces and
// tabs at a line's end are not part of it; lines left empty are passed over. What an editor or
// another system may do to a file the player could still read changes nothing the game reads.
//
//   TextLines lines(text);
//   for (std::string_view line; lines.next(line);) use(line, lines.number());
#pragma once

#include <string_view>
#include <vector>

class TextLines {
 public:
  explicit TextLines(std::string_view text) : rest_(text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (rest_.substr(0, kBom.size()) == kBom) rest_.remove_prefix(kBom.size());
  }

  // The next line that holds anything; false once there is none.
  bool next(std::string_view& line) {
    while (!rest_.empty()) {
      ++number_;
      const size_t end = rest_.find_first_of("\r\n");
      line = rest_.substr(0, end);
      if (end == std::string_view::npos) {
        rest_ = {};
      } else {
        const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
        rest_.remove_prefix(end + (crlf ? 2 : 1));
      }
      const size_t last = line.find_last_not_of(" \t");
      if (last == std::string_view::npos) continue;
      line = line.substr(0, last + 1);
      return true;
    }
    return false;
  }

  // The number of the line last given, counting every line of the text from 1.
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// The words of a line, split at each single space: two spaces in a row give an empty word, so
// that a line that is not in the file's own shape does not read as one.
inline std::vector<std::string_view> lineWords(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t space = line.find(' ', start);
    out.push_back(line.substr(start, space == std::string_view::npos ? space : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return out;
}
