#pragma once

// Path and URI texts for a file system whose only directory separator is "/".

#include <string>
#include <string_view>

namespace engine {

// Joins a directory and a file name the way the platform's path join does:
// a `file` that begins with "/" is already a full path and is returned alone;
// otherwise `dir`, one "/" (left out when `dir` already ends with one), and
// `file`. A backslash is an ordinary character here, so
//   pathCombine("/data", "\\board_data.ini") == "/data/\\board_data.ini".
// An empty `dir` gives `file`, an empty `file` gives `dir`.
std::string pathCombine(std::string_view dir, std::string_view file);

// Escapes text as a URI string: the unreserved characters (A-Z a-z 0-9 - . _ ~)
// and the reserved ones (: / ? # [ ] @ ! $ & ' ( ) * + , ; =) stay, every other
// byte of the UTF-8 text becomes "%" and two upper-case hexadecimal digits:
//   "\\" -> "%5C", " " -> "%20", "%" -> "%25", "é" -> "%C3%A9".
std::string escapeUriString(std::string_view text);

}  // namespace engine
