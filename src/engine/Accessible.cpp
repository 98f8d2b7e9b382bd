/*
 * Holds an object's role, name, state, grid place and keys for accessibility, and reports changes
 * to the engine's journal. The plain value setters mark the object's look only when the value
 * differs, while the source setters and setKeys mark it on every call. State and place can come
 * from a source function, asked anew at each read. Arrow keys become a row and column step, and
 * cellAt finds the sibling cell at a given place.
 */
#include "engine/Accessible.h"

#include "engine/Engine.h"

namespace engine {

namespace {
// Without an engine there is no journal to mark, so the setters then just record the value.
void markLook(const Component& c) {
  if (Engine::exists()) Engine::current().journal().mark(c.gameObject(), kLook);
}
}  // namespace

const char* roleName(Role role) {
  switch (role) {
    case Role::Button:
      return "button";
    case Role::Dialog:
      return "dialog";
    case Role::Group:
      return "group";
    case Role::Heading:
      return "heading";
    case Role::Image:
      return "img";
    case Role::Timer:
      return "timer";
    case Role::None:
      break;
  }
  return "";
}

Accessible& Accessible::setRole(Role role) {
  if (role_ != role) {
    role_ = role;
    markLook(*this);
  }
  return *this;
}

Accessible& Accessible::setName(std::string name) {
  if (state_.name != name) {
    state_.name = std::move(name);
    markLook(*this);
  }
  return *this;
}

Accessible& Accessible::setPressed(std::optional<bool> pressed) {
  if (state_.pressed != pressed) {
    state_.pressed = pressed;
    markLook(*this);
  }
  return *this;
}

Accessible& Accessible::setModal(bool modal) {
  if (modal_ != modal) {
    modal_ = modal;
    markLook(*this);
  }
  return *this;
}

Accessible& Accessible::setSource(Source source) {
  source_ = std::move(source);
  markLook(*this);
  return *this;
}

// The source gets a copy already filled with the stored values, so it may override some and leave
// the rest; state_ itself is not touched.
AccessState Accessible::state() const {
  AccessState s = state_;
  if (source_) source_(gameObject(), s);
  return s;
}

GridPlace GridCell::place() const { return source_ ? source_(gameObject()) : place_; }

GridCell& GridCell::setPlace(GridPlace place) {
  if (!(place_ == place)) {
    place_ = place;
    markLook(*this);
  }
  return *this;
}

GridCell& GridCell::setSource(Source source) {
  source_ = std::move(source);
  markLook(*this);
  return *this;
}

KeyBinding& KeyBinding::setKeys(std::initializer_list<std::string_view> keys) {
  keys_.assign(keys.begin(), keys.end());
  markLook(*this);
  return *this;
}

bool KeyBinding::binds(std::string_view key) const {
  for (const auto& k : keys_) {
    if (k == key) return true;
  }
  return false;
}

// ArrowUp gives a row step of −1, so from row 4 it leads to row 3. Other keys return false with
// both steps zeroed.
bool arrowStep(std::string_view key, int& rowStep, int& columnStep) {
  rowStep = columnStep = 0;
  if (key == "ArrowUp") {
    rowStep = -1;
  } else if (key == "ArrowDown") {
    rowStep = 1;
  } else if (key == "ArrowLeft") {
    columnStep = -1;
  } else if (key == "ArrowRight") {
    columnStep = 1;
  } else {
    return false;
  }
  return true;
}

// Searches the children of the parent, skipping inactive ones, and returns the first match; null
// means there is no such cell.
Object* cellAt(const Object& from, GridPlace place) {
  const Object* grid = from.parent();
  if (grid == nullptr || !place.valid()) return nullptr;
  for (size_t i = 0; i < grid->childCount(); ++i) {
    Object* o = grid->child(i);
    const GridCell* cell = o->get<GridCell>();
    if (cell == nullptr || !o->activeInHierarchy()) continue;
    GridPlace p = cell->place();
    if (p.row == place.row && p.column == place.column) return o;
  }
  return nullptr;
}

}  // namespace engine
