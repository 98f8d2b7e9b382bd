// The engine names component types with abi::__cxa_demangle. The full demangler of the C++
// runtime is over 40 KB of WebAssembly, a third of the game's own code; the page needs only the
// names of plain classes, nested in namespaces ("N5scene10GridSquareE" -> "scene::GridSquare").
// This one knows just those; for anything else it reports an invalid name, and the engine then
// keeps the mangled one. Defining the symbol here keeps the runtime's demangler out of the link.
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" char* __cxa_demangle(const char* mangled, char* buffer, size_t* length, int* status) {
  auto fail = [&](int code) -> char* {
    if (status != nullptr) *status = code;
    return nullptr;
  };
  if (mangled == nullptr) return fail(-3);
  std::string out;
  const char* p = mangled;
  bool nested = *p == 'N';
  if (nested) ++p;
  do {
    if (*p < '1' || *p > '9') return fail(-2);
    size_t n = 0;
    while (*p >= '0' && *p <= '9') n = n * 10 + static_cast<size_t>(*p++ - '0');
    if (std::strlen(p) < n) return fail(-2);
    if (!out.empty()) out += "::";
    out.append(p, n);
    p += n;
  } while (nested && *p != 'E');
  if (nested) ++p;
  if (*p != '\0') return fail(-2);
  char* result = static_cast<char*>(std::realloc(buffer, out.size() + 1));
  if (result == nullptr) return fail(-1);
  std::memcpy(result, out.c_str(), out.size() + 1);
  if (length != nullptr) *length = out.size() + 1;
  if (status != nullptr) *status = 0;
  return result;
}
