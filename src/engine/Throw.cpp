/*
 * Turns the caller's message into a standard exception that keeps its own copy, so a temporary
 * string will do.
 */
#include "engine/Throw.h"

#include <stdexcept>

namespace engine {

void throwLogicError(const char* what) { throw std::logic_error(what); }
void throwLogicError(const std::string& what) { throw std::logic_error(what); }
void throwOutOfRange(const char* what) { throw std::out_of_range(what); }
void throwOutOfRange(const std::string& what) { throw std::out_of_range(what); }
void throwInvalidArgument(const std::string& what) { throw std::invalid_argument(what); }
// Derives from std::runtime_error, so a handler for std::logic_error misses this one but catches
// the others above.
void throwOverflowError(const char* what) { throw std::overflow_error(what); }

}  // namespace engine
