/*
 * Turns a key into a tap on the object it stands for. press finds the object with targetFor, taps
 * it through tapCentre and hands the object actually hit to noteTap, which keeps the id of the
 * grid cell there. The next arrow key starts from that cell. Only an id is held between calls, so
 * a cell that no longer exists simply reads as no selection.
 */
#include "scenes/access/KeyShortcuts.h"

#include "engine/Accessible.h"
#include "engine/Engine.h"
#include "engine/Object.h"

namespace a11y {

namespace {

// The top-left cell of the first grid shown, in tree order.
engine::Object* firstCell(const engine::Engine& engine) {
  engine::Object* first = nullptr;
  engine.forEachObject([&](engine::Object& o) {
    if (first == nullptr && o.get<engine::GridCell>() != nullptr && o.activeInHierarchy()) first = &o;
  });
  // A cell without a parent has no siblings to compare, so it is the answer itself.
  if (first == nullptr || first->parent() == nullptr) return first;
  engine::Object* best = first;
  engine::GridPlace bestPlace = first->get<engine::GridCell>()->place();
  const engine::Object& grid = *first->parent();
  for (size_t i = 0; i < grid.childCount(); ++i) {
    engine::Object* o = grid.child(i);
    const engine::GridCell* cell = o->get<engine::GridCell>();
    if (cell == nullptr || !o->activeInHierarchy()) continue;
    engine::GridPlace p = cell->place();
    if (!p.valid()) continue;
    // Rows are compared before columns: with row 0, column 3 held, row 0, column 1 replaces it,
    // but row 1, column 0 does not. If the first cell has no valid place, the first sibling with
    // one takes over.
    if (!bestPlace.valid() || p.row < bestPlace.row || (p.row == bestPlace.row && p.column < bestPlace.column)) {
      best = o;
      bestPlace = p;
    }
  }
  return best;
}

}  // namespace

engine::Object* KeyShortcuts::targetFor(std::string_view key, const engine::Engine& engine) const {
  int rowStep = 0, columnStep = 0;
  // Both branches inside return, so an arrow key never reaches the key bindings below.
  if (engine::arrowStep(key, rowStep, columnStep)) {
    const engine::Object* from = selectedCell(engine);
    if (from == nullptr) return firstCell(engine);
    engine::GridPlace p = from->get<engine::GridCell>()->place();
    return engine::cellAt(*from, {p.row + rowStep, p.column + columnStep, -1});
  }
  engine::Object* found = nullptr;
  engine.forEachObject([&](engine::Object& o) {
    if (found != nullptr) return;
    const engine::KeyBinding* binding = o.get<engine::KeyBinding>();
    if (binding != nullptr && binding->binds(key) && o.activeInHierarchy()) found = &o;
  });
  return found;
}

engine::Object* KeyShortcuts::press(std::string_view key, engine::Engine& engine) {
  engine::Object* target = targetFor(key, engine);
  if (target == nullptr) return nullptr;
  engine::Object* hit = tapCentre(engine, *target);
  // Notes what was hit, not what was aimed at: if a panel took the tap, the selection stays on the
  // old cell.
  noteTap(hit);
  return hit;
}

void KeyShortcuts::noteTap(const engine::Object* hit) {
  // The tap reaches the first control from the hit object up; a grid cell is such a control.
  for (const engine::Object* o = hit; o != nullptr; o = o->parent()) {
    if (o->get<engine::GridCell>() != nullptr) {
      selectedId_ = o->id();
      return;
    }
  }
}

engine::Object* KeyShortcuts::selectedCell(const engine::Engine& engine) const {
  if (selectedId_ == 0) return nullptr;
  engine::Object* o = engine.findById(selectedId_);
  return (o != nullptr && !o->removed() && o->get<engine::GridCell>() != nullptr) ? o : nullptr;
}

unsigned KeyShortcuts::selectedId(const engine::Engine& engine) const {
  return selectedCell(engine) != nullptr ? selectedId_ : 0;
}

engine::Object* tapCentre(engine::Engine& engine, const engine::Object& target) {
  if (!target.activeInHierarchy() || !target.hasRect()) return nullptr;
  engine::Rect r = target.screenRect();
  return engine.tapAt(r.x, r.y);
}

}  // namespace a11y
