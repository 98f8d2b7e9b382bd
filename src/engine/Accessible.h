// What a front end needs to offer an object to a player who does not see the screen or who plays
// by keyboard, told by the scene data and not by the objects' names:
//
//   Accessible   its role (a button, a dialog, ...), the name a screen reader says and its state
//   GridCell     where it sits when it is one cell of a grid (arrow keys move between cells)
//   KeyBinding   the keyboard keys that act as a tap on it
//
// The view sends all three with each object's state (View.h), so a front end stays generic: it
// maps roles and states onto its platform and keys onto taps.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Text;

// The base of the parts that exist for front ends alone: the runner's tree, which shows the game's
// own objects and components, leaves them out.
class AccessPart : public Component {
 public:
  ViewPart viewPart() const override { return ViewPart::Access; }
};

enum class Role : unsigned char {
  None,     // nothing of its own to say
  Button,   // takes taps (with a pressed state: a toggle)
  Dialog,   // a panel over the screen
  Group,    // holds related parts, such as the cells of a grid
  Heading,  // a title
  Image,    // a picture that means something
  Timer,    // a clock whose text says the time
};

// The role's name as front ends spell it: "button", "dialog", "group", "heading", "img", "timer";
// "" for None.
const char* roleName(Role role);

// What a screen reader says about an object now.
struct AccessState {
  std::string name;             // empty: the front end names it by the visible texts inside it
  std::optional<bool> pressed;  // a toggle's state; none for a plain control
  friend bool operator==(const AccessState&, const AccessState&) = default;
};

class Accessible : public AccessPart {
 public:
  using CopiedFromTemplates = Accessible;  // templates copied many times carry one
  ViewPart viewPart() const override { return ViewPart::Accessible; }
  // Works the state out from the game: called whenever the front ends are told about the object,
  // that is whenever it, anything inside it, or a tap on it changed something.
  using Source = Callback<void(const Object& self, AccessState& state)>;

  Role role() const { return role_; }
  Accessible& setRole(Role role);
  Accessible& setName(std::string name);
  Accessible& setPressed(std::optional<bool> pressed);
  // A dialog that keeps the rest of the screen out of reach while it is shown.
  bool modal() const { return modal_; }
  Accessible& setModal(bool modal);
  Accessible& setSource(Source source);
  bool hasSource() const { return static_cast<bool>(source_); }

  // The fixed state, with the source's word on top.
  AccessState state() const;

  // The access JSON the front ends were last sent for this object (View.cpp keeps it current).
  std::string& lastSent() const { return lastSent_; }

 private:
  Role role_ = Role::None;
  bool modal_ = false;
  AccessState state_;
  Source source_;
  mutable std::string lastSent_;
};

// A place in a grid: row and column from 0 at the top left, and the block (a box of cells that
// belong together, such as the boxes of a grid of boxes) it lies in.
struct GridPlace {
  int row = -1;
  int column = -1;
  int block = -1;
  bool valid() const { return row >= 0 && column >= 0; }
  friend bool operator==(const GridPlace&, const GridPlace&) = default;
};

// The cells of one grid are the children of one parent that carry a GridCell.
class GridCell : public AccessPart {
 public:
  using CopiedFromTemplates = GridCell;  // templates copied many times carry one
  ViewPart viewPart() const override { return ViewPart::GridCell; }
  using Source = Callback<GridPlace(const Object& self)>;

  GridPlace place() const;
  GridCell& setPlace(GridPlace place);
  // For cells copied from one template, the place is worked out from each copy.
  GridCell& setSource(Source source);

  // The label that shows what the cell holds, for front ends that print the grid as text.
  Ref<Text> value;

 private:
  GridPlace place_;
  Source source_;
};

class KeyBinding : public AccessPart {
 public:
  ViewPart viewPart() const override { return ViewPart::KeyBinding; }
  // Keys by their names as keyboards report them ("5", "Delete", "n", "ArrowUp").
  KeyBinding& setKeys(std::initializer_list<std::string_view> keys);
  const std::vector<std::string>& keys() const { return keys_; }
  bool binds(std::string_view key) const;

 private:
  std::vector<std::string> keys_;
};

// The arrow key's step in a grid: ArrowUp is row - 1, ArrowLeft column - 1. False for any other key.
bool arrowStep(std::string_view key, int& rowStep, int& columnStep);

// The cell of the same grid as `from` (a sibling with a GridCell) at `place`, if one is shown.
Object* cellAt(const Object& from, GridPlace place);

}  // namespace engine
