// The cards that teach the techniques the hints use, a few kinds to a card: what the technique
// is, why it works, and a small example drawn with the hint's own marks. `HintLearn` on the game
// screen opens the card of the hint shown; How to play opens the first, and the cards page from
// one to the next.
//
// HintCards shows one card in the scene's `HintCard` panel: its title, its words in
// `HintCardText`, its example on nine cells (each a label with a "HintCause" and a "HintTarget"
// ring under it) and a caption under them.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "techniques/Technique.h"

namespace help {

struct TechniqueCard {
  const char* title;
  const char* text;
  // Nine cells, three rows of three: a number, candidates ("3 7") or nothing (""), and each
  // cell's mark in `marks`: '.' none, 'c' a cell that proves the step, 't' a cell it changes.
  std::array<const char*, 9> cells;
  const char* marks;
  const char* caption;
};

inline constexpr int kTechniqueCardCount = 7;
extern const std::array<TechniqueCard, kTechniqueCardCount> kTechniqueCards;

// The card that teaches a technique.
int cardOf(sudoku::techniques::Technique technique);

}  // namespace help

class HintCards : public engine::Component {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> text;  // HintCardText
  engine::Ref<engine::Text> caption;
  std::vector<engine::Ref<engine::Object>> cells;  // the example's nine cells

  void show(int card);
  void next() { show((shown_ + 1) % help::kTechniqueCardCount); }
  void previous() { show((shown_ + help::kTechniqueCardCount - 1) % help::kTechniqueCardCount); }
  int shown() const { return shown_; }

 private:
  int shown_ = 0;
};
