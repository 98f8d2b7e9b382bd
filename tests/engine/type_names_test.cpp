// The names of component types as the game's build without RTTI works them out, against what
// typeid gives here (this file alone is compiled with RTTI, tests/CMakeLists.txt): log lines and
// the runner's tree name components by them, so the two must agree.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "board/GridSquare.h"
#include "engine/Accessible.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/access/Announcer.h"

template <class T>
struct TypeTag {};

namespace {

// The class name alone, as typeid gives it demangled: "game::GridSquare" shows as "GridSquare".
// The game is built without type descriptions, so this file asks for one of a tag of its own
// (made here) that carries T, and cuts T's name out of it.
std::string prettyTypeName(const std::type_info& tagged) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(tagged.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled != nullptr) ? demangled : tagged.name();
  std::free(demangled);
  const std::string open = "TypeTag<";
  if (name.rfind(open, 0) == 0 && name.back() == '>') name = name.substr(open.size(), name.size() - open.size() - 1);
  if (!name.empty() && name.back() == ' ') name.pop_back();  // "Wrapped<int> >" from older demanglers
  if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

struct Local : engine::Component {};

namespace deeper {
template <class T>
struct Wrapped : engine::Component {};
}  // namespace deeper

template <class T>
void expectSameName() {
  EXPECT_EQ(engine::detail::compileTimeTypeName<T>(), prettyTypeName(typeid(TypeTag<T>)));
}

TEST(TypeNames, TheCompileTimeNameIsTheOneTypeidGives) {
  expectSameName<GridSquare>();            // the game's, in no namespace
  expectSameName<engine::Image>();         // the engine's
  expectSameName<engine::KeyBinding>();    // one below an engine base
  expectSameName<a11y::Announcer>();       // in a namespace of the game
  expectSameName<Local>();                 // in an anonymous namespace
  expectSameName<deeper::Wrapped<int>>();  // a template's
  struct InFunction : engine::Component {};
  expectSameName<InFunction>();
  EXPECT_EQ(engine::detail::compileTimeTypeName<GridSquare>(), "GridSquare");
  EXPECT_EQ(engine::detail::compileTimeTypeName<engine::Image>(), "Image");
}

}  // namespace
