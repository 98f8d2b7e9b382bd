// Keyboard play: a key press is exactly a tap on the control it stands for, delivered at the
// centre of that control through the engine's hit test, so a panel in front takes it just as it
// would take a finger.
//
// The scene data says which keys stand for which control (engine::KeyBinding); the arrow keys
// move from the selected cell of a grid (engine::GridCell) to its neighbour, and with no cell
// selected yet to the top-left cell of the first grid shown. The map knows no object by name.
//
// The selection is followed from the taps themselves: after any tap on a grid cell, that cell is
// the selected one (a board never deselects), and a new scene starts with none.
#pragma once

#include <string_view>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace a11y {

class KeyShortcuts {
 public:
  // The object that a key taps now, or nullptr when the key is not one the scene uses.
  engine::Object* targetFor(std::string_view key, const engine::Engine& engine) const;
  // Presses a key: taps its control's centre. Returns the object the tap landed on, or nullptr.
  engine::Object* press(std::string_view key, engine::Engine& engine);
  // Every tap (pointer, key or assistive) passes its landing object here.
  void noteTap(const engine::Object* hit);
  // The selected grid cell, or nullptr (also once its scene is gone).
  engine::Object* selectedCell(const engine::Engine& engine) const;
  unsigned selectedId(const engine::Engine& engine) const;

 private:
  unsigned selectedId_ = 0;
};

// Taps the centre of an object's rectangle through the hit test; nullptr if it is hidden.
engine::Object* tapCentre(engine::Engine& engine, const engine::Object& target);

}  // namespace a11y
