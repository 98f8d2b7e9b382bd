/*
 * Builds the card's labels, nine example cells and buttons, and hands the labels and cells to a
 * HintCards component on the panel. Back and Next step that component through the cards. Close
 * gets no action here: the caller fetches it with hintCardClose and attaches its own.
 */
#include "scenes/HintCardPanel.h"

#include <string>

#include "help/TechniqueCards.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace pal = palette;
using engine::Object;

Object& hintCardPanel(Object& root) {
  Object& panel = modalPanel("HintCard", &root, "HintCardFace", {960, 1560}, pal::kCard, "Solving techniques");
  Object* face = panel.findChild("HintCardFace");
  auto& cards = panel.add<HintCards>();
  cards.title = &label("HintCardTitle", face, {0, 690}, {880, 90}, " ", 60, pal::kTitle, true);
  auto& text = label("HintCardText", face, {0, 420}, {880, 420}, " ", 40, pal::kText);
  text.setAlign(engine::TextAlign::Left);
  cards.text = &text;

  // The example: three rows of three cells, each ringed as a hint rings the board's.
  constexpr float kCell = 130, kStep = 138, kExampleY = 20;
  // Row by row from the top left, y growing upward: k = 5 gives x = 138, y = 20, the right end of
  // the middle row.
  for (int k = 0; k < 9; ++k) {
    const float x = static_cast<float>(k % 3 - 1) * kStep, y = kExampleY + static_cast<float>(1 - k / 3) * kStep;
    auto& cell = image(("HintCardCell" + std::to_string(k + 1)).c_str(), face, {x, y}, {kCell, kCell}, pal::kKey);
    cell.setRaycastTarget(false);
    auto& number = cell.gameObject().add<engine::Text>();
    number.setFontSize(48);
    number.setColor(pal::kNumber);
    // Both ring names repeat in all nine cells, so a ring must be looked up from its own cell.
    for (const auto& [name, picture] :
         {std::pair{"HintCause", pal::kHintCause}, std::pair{"HintTarget", pal::kHintMark}}) {
      auto& ring = image(name, &cell.gameObject(), {0, 0}, {kCell, kCell}, engine::Color::white(), picture);
      ring.setRaycastTarget(false);
      ring.gameObject().setActive(false);
    }
    cards.cells.emplace_back(&cell.gameObject());
  }
  cards.caption = &label("HintCardCaption", face, {0, -310}, {880, 130}, " ", 36, pal::kMutedText);

  auto& back = button("HintCardBack", face, {-310, -600}, {260, 120}, pal::kSecondary, "Back", 46, pal::kText);
  auto& next = button("HintCardNext", face, {310, -600}, {260, 120}, pal::kSecondary, "Next", 46, pal::kText);
  button("HintCardClose", face, {0, -600}, {260, 120}, pal::kPrimary, "Close", 46, pal::kTitle);
  engine::Ref<HintCards> shown(&cards);
  back.onClick([shown] {
    if (shown) shown->previous();
  });
  next.onClick([shown] {
    if (shown) shown->next();
  });
  // Runs after title, text, cells and caption are assigned; until then the labels hold only a
  // blank.
  cards.show(0);
  return panel;
}

// Needs a panel built by hintCardPanel: the names must match those given there, as neither lookup
// is tested for null.
engine::Button& hintCardClose(Object& panel) {
  return *panel.findChild("HintCardFace")->findChild("HintCardClose")->get<engine::Button>();
}

}  // namespace scenes
