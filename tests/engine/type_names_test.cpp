// The names and kinds of component types as a build without RTTI (the web game) works them out,
// against what typeid and dynamic_cast give here: log lines and the runner's tree name components
// by them, so both builds must agree.
#include <gtest/gtest.h>

#include <string>

#include "board/GridSquare.h"
#include "engine/Accessible.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scenes/access/Announcer.h"

namespace {

struct Local : engine::Component {};

namespace deeper {
template <class T>
struct Wrapped : engine::Component {};
}  // namespace deeper

template <class T>
void expectSameName() {
  EXPECT_EQ(engine::detail::compileTimeTypeName<T>(), engine::detail::prettyTypeName(typeid(T)));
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
