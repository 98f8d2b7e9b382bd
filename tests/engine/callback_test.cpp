// The engine's hooks hold what they are given the way std::function does: copies that keep their
// own state, nothing held once emptied, references passed through, an empty hook that says so.
#include "engine/Callback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using engine::Callback;

namespace {

int twice(int n) { return 2 * n; }

TEST(Callback, EmptyUntilGivenSomethingAndThrowsWhenCalledEmpty) {
  int (*none)(int) = nullptr;
  for (const Callback<int(int)>& empty :
       {Callback<int(int)>(), Callback<int(int)>(nullptr), Callback<int(int)>(none)}) {
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW(empty(1), std::bad_function_call);
  }
  Callback<int(int)> fromFunction(twice);
  Callback<int(int)> fromPointer(&twice);
  ASSERT_TRUE(fromFunction);
  EXPECT_EQ(fromFunction(4), 8);
  EXPECT_EQ(fromPointer(5), 10);
}

TEST(Callback, ACopyKeepsItsOwnStateAndAMoveLeavesNothingBehind) {
  Callback<int()> counter = [n = 0]() mutable { return ++n; };
  EXPECT_EQ(counter(), 1);
  Callback<int()> copy = counter;
  EXPECT_EQ(copy(), 2);
  EXPECT_EQ(copy(), 3);
  EXPECT_EQ(counter(), 2);  // the original counts on from where it was copied

  Callback<int()> moved = std::move(counter);
  EXPECT_FALSE(counter);  // NOLINT(bugprone-use-after-move): a moved-from hook is empty
  EXPECT_EQ(moved(), 3);
  moved = copy;
  EXPECT_EQ(moved(), 4);
  EXPECT_EQ(copy(), 4);
}

TEST(Callback, WhatItHeldIsReleasedWhenEmptiedReplacedOrDropped) {
  auto token = std::make_shared<int>(7);
  {
    Callback<int()> holder = [token] { return *token; };
    Callback<int()> copy = holder;
    EXPECT_EQ(token.use_count(), 3);
    holder = nullptr;
    EXPECT_EQ(token.use_count(), 2);
    copy = [] { return 0; };
    EXPECT_EQ(token.use_count(), 1);
    copy = [token] { return *token + 1; };
    EXPECT_EQ(copy(), 8);
  }
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Callback, ArgumentsPassAsDeclaredAndTheResultComesBack) {
  Callback<std::string(std::string&, const std::string&)> append = [](std::string& into, const std::string& more) {
    into += more;
    return into;
  };
  std::string text = "ab";
  EXPECT_EQ(append(text, "cd"), "abcd");
  EXPECT_EQ(text, "abcd");  // the reference reached the caller's string

  auto owned = std::make_unique<int>(3);
  Callback<int(std::unique_ptr<int>)> take = [](std::unique_ptr<int> p) { return *p; };
  EXPECT_EQ(take(std::move(owned)), 3);
}

}  // namespace
