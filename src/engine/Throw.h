// The standard failures, each thrown from one function of its own: a throw written out where the
// game fails makes, fills and cleans up an exception right there, and every such place would
// carry that code into the download.
#pragma once

#include <string>

namespace engine {

[[noreturn]] void throwLogicError(const char* what);
[[noreturn]] void throwLogicError(const std::string& what);
[[noreturn]] void throwOutOfRange(const char* what);
[[noreturn]] void throwOutOfRange(const std::string& what);
[[noreturn]] void throwInvalidArgument(const std::string& what);
[[noreturn]] void throwOverflowError(const char* what);

}  // namespace engine
