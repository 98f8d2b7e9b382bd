// Keyboard play: a key press is exactly a tap on the control it stands for, delivered at the
// centre of that control through the engine's hit test, so a panel in front takes it just as it
// would take a finger.
//
//   "1".."9"             the number keys "Key1".."Key9"
//   "Delete" "Backspace" the eraser "Eraser"
//   "n" "N"              the notes toggle "Notes"
//   arrow keys           the cell next to the selected one ("Cell<i>", row 0 at the top);
//                        with no cell selected yet, the top-left cell
//
// The selection is followed from the taps themselves: after any tap on a cell, that cell is the
// selected one (the board never deselects), and a new scene starts with none.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace a11y {

// "Cell37" -> 37; -1 for any other name.
int cellIndexOf(std::string_view objectName);

// The cell an arrow key moves to from `selected` (-1: none selected yet), or -1 at the edge.
int neighbourCell(int selected, std::string_view arrowKey);

class KeyShortcuts {
 public:
  // The name of the object that a key taps, or "" when the key is not a shortcut.
  std::string targetFor(std::string_view key, const engine::Engine& engine) const;
  // Presses a key: taps its control's centre. Returns the object the tap landed on, or nullptr.
  engine::Object* press(std::string_view key, engine::Engine& engine);
  // Every tap (pointer, key or assistive) passes its landing object here.
  void noteTap(const engine::Object* hit);
  // The selected cell's index, or -1 (also once its scene is gone).
  int selectedCell(const engine::Engine& engine) const;
  unsigned selectedId(const engine::Engine& engine) const;

 private:
  unsigned selectedId_ = 0;
  int selectedIndex_ = -1;
};

// Taps the centre of an object's rectangle through the hit test; nullptr if it is hidden.
engine::Object* tapCentre(engine::Engine& engine, const engine::Object& target);

}  // namespace a11y
