#include "scenes/access/KeyShortcuts.h"

#include "engine/Engine.h"
#include "engine/Object.h"

namespace a11y {

int cellIndexOf(std::string_view name) {
  constexpr std::string_view prefix = "Cell";
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.substr(0, 4) != prefix) return -1;
  int value = 0;
  for (char ch : name.substr(prefix.size())) {
    if (ch < '0' || ch > '9') return -1;
    value = value * 10 + (ch - '0');
  }
  if (name.size() == prefix.size() + 2 && name[prefix.size()] == '0') return -1;  // "Cell05"
  return value <= 80 ? value : -1;
}

int neighbourCell(int selected, std::string_view key) {
  if (key != "ArrowLeft" && key != "ArrowRight" && key != "ArrowUp" && key != "ArrowDown") return -1;
  if (selected < 0 || selected > 80) return 0;
  int row = selected / 9, column = selected % 9;
  if (key == "ArrowLeft") --column;
  if (key == "ArrowRight") ++column;
  if (key == "ArrowUp") --row;
  if (key == "ArrowDown") ++row;
  if (row < 0 || row > 8 || column < 0 || column > 8) return -1;
  return row * 9 + column;
}

std::string KeyShortcuts::targetFor(std::string_view key, const engine::Engine& engine) const {
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') return "Key" + std::string(key);
  if (key == "Delete" || key == "Backspace") return "Eraser";
  if (key == "n" || key == "N") return "Notes";
  int next = neighbourCell(selectedCell(engine), key);
  if (next >= 0) return "Cell" + std::to_string(next);
  return "";
}

engine::Object* KeyShortcuts::press(std::string_view key, engine::Engine& engine) {
  std::string name = targetFor(key, engine);
  if (name.empty()) return nullptr;
  engine::Object* target = engine.find(name);
  if (target == nullptr) return nullptr;
  engine::Object* hit = tapCentre(engine, *target);
  noteTap(hit);
  return hit;
}

void KeyShortcuts::noteTap(const engine::Object* hit) {
  // The tap reaches the first control from the hit object up; a cell is such a control.
  for (const engine::Object* o = hit; o != nullptr; o = o->parent()) {
    int index = cellIndexOf(o->name());
    if (index >= 0) {
      selectedId_ = o->id();
      selectedIndex_ = index;
      return;
    }
  }
}

int KeyShortcuts::selectedCell(const engine::Engine& engine) const {
  if (selectedId_ == 0) return -1;
  const engine::Object* o = engine.findById(selectedId_);
  return (o != nullptr && !o->removed()) ? selectedIndex_ : -1;
}

unsigned KeyShortcuts::selectedId(const engine::Engine& engine) const {
  return selectedCell(engine) >= 0 ? selectedId_ : 0;
}

engine::Object* tapCentre(engine::Engine& engine, const engine::Object& target) {
  if (!target.activeInHierarchy() || !target.hasRect()) return nullptr;
  engine::Rect r = target.screenRect();
  return engine.tapAt(r.x, r.y);
}

}  // namespace a11y
