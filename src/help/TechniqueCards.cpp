/*
 * Holds the teaching cards as a fixed table and draws one of them on the scene's panel. A
 * technique becomes a card index through cardOf, and HintCards::show copies that entry's words
 * into the labels and its example into the nine cells. The index is the only link between the two,
 * so the table's order and the numbers in cardOf have to change together. The card last shown is
 * remembered, and paging starts from it.
 */
#include "help/TechniqueCards.h"

#include "engine/Object.h"

namespace help {

using sudoku::techniques::Technique;

// Each entry's position is the number cardOf returns, and its cells and marks run row by row, one
// mark character per cell. In the fish entry, "c.cc.ct.t" rings the outer cells of the first two
// rows as causes and those of the third row as targets. An entry left out at the end would be
// filled with null pointers, which show reads through, so kTechniqueCardCount must equal the
// number of entries written here.
const std::array<TechniqueCard, kTechniqueCardCount> kTechniqueCards{{
    {"Singles",
     "A cell that has only one number left, every other already standing in its row, column or box, "
     "takes that number. So does the one cell of a row, column or box where a number still fits.",
     {"1", "2", "3", "4", "", "6", "7", "8", "9"},
     "cccc.cccc",
     "Eight numbers stand in the box: the last cell can only be 5."},
    {"Pointing and box-line",
     "When a number's places in a box all lie on one row or column, that line gets its number inside "
     "the box, so no cell of the line outside the box can hold it. The same holds the other way round: "
     "a line whose places for a number lie in one box clears the rest of that box.",
     {"4 7", "4 9", "7 9", "2", "5", "8", "6", "1", "3"},
     "cc.......",
     "4 fits only in the box's top row: the rest of that row cannot be 4."},
    {"Pairs, triples and quads",
     "Two cells of a row, column or box that can only hold the same two numbers share them out, so no "
     "other cell there can hold either. Three cells with three numbers, or four with four, work alike. "
     "Turned round: two numbers that fit only in the same two cells leave those cells nothing else.",
     {"3 7", "3 7", "3 5 7", "", "", "", "", "", ""},
     "cct......",
     "The two cells hold 3 and 7 between them: the third cell of the row loses 3 and 7."},
    {"X-wing and other fish",
     "When a number fits in two rows only in the same two columns, each of those columns gets its "
     "number in one of those rows, so it goes nowhere else in those columns. Three rows and three "
     "columns make a swordfish, four a jellyfish; rows and columns may swap roles.",
     {"7", "", "7", "7", "", "7", "7", "", "7"},
     "c.cc.ct.t",
     "Rows 1 to 3, columns 1, 5 and 9: rows 1 and 2 take 7 only in columns 1 and 9, so row 3 cannot."},
    {"XY-wing and XYZ-wing",
     "A cell with two candidates, A or B, sees one cell with A or C and another with B or C. Whichever "
     "the first holds, one of the other two is C, so a cell that sees both of them cannot be C. In an "
     "XYZ-wing the first cell may be C too, so the cell must see all three.",
     {"1 2", "1 3", "", "2 3", "", "", "3", "", ""},
     "cc.c..t..",
     "Whatever the corner holds, one of its partners is 3: the cell seeing both cannot be 3."},
    {"Simple colouring",
     "Where a number has just two places in a row, column or box, one of them is right. Such pairs link "
     "up into a chain whose cells take turns: one turn is all right, the other all wrong. A cell that "
     "sees both turns, or a turn that clashes with itself, cannot hold the number.",
     {"6", "6 8", "", "", "", "", "6", "", "6"},
     "ct....c.c",
     "Rows 1 to 3, columns 1, 2 and 4: the 6s pair up and take turns; a cell seeing both turns is no 6."},
    {"Chains",
     "Follow a chain of cells and numbers where each link forces the next: if the first is not true, "
     "the next must be, and so on to the end. Either the chain's first or its last is true, so a "
     "candidate that clashes with both cannot be.",
     {"2 9", "", "2 5", "", "", "", "2 5", "", "2"},
     "c.c...c.t",
     "Either end of the chain is 2: the cell that sees both ends cannot be 2."},
}};

int cardOf(Technique technique) {
  switch (technique) {
    case Technique::NakedSingle:
    case Technique::HiddenSingle:
    // A puzzle beyond the techniques has no card of its own and shares the first.
    case Technique::NeedsGuessing:
      return 0;
    case Technique::Pointing:
    case Technique::BoxLineReduction:
      return 1;
    case Technique::NakedPair:
    case Technique::HiddenPair:
    case Technique::NakedTriple:
    case Technique::HiddenTriple:
    case Technique::NakedQuad:
    case Technique::HiddenQuad:
      return 2;
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
      return 3;
    case Technique::XYWing:
    case Technique::XYZWing:
      return 4;
    case Technique::SimpleColouring:
      return 5;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain:
      return 6;
  }
  // The switch has no default, so a compiler that checks enums can report a technique without a
  // case; a value that matches none lands on the first card.
  return 0;
}

}  // namespace help

void HintCards::show(int card) {
  // An index outside the table falls back to the first card instead of wrapping; next and previous
  // wrap before they call, so from card 6 next passes 7 % 7 = 0, and from card 0 previous passes 6
  // % 7 = 6.
  if (card < 0 || card >= help::kTechniqueCardCount) card = 0;
  shown_ = card;
  const help::TechniqueCard& c = help::kTechniqueCards[static_cast<size_t>(card)];
  if (title) title->setText(c.title);
  if (text) text->setText(c.text);
  if (caption) caption->setText(c.caption);
  // The scene decides how many cells are wired up, while a card has exactly nine, so the loop
  // stops at the smaller of the two.
  for (size_t i = 0; i < cells.size() && i < 9; ++i) {
    engine::Object* cell = cells[i].get();
    if (cell == nullptr) continue;
    // A cell without text still writes its label, as one space, so that the last card's number
    // does not stay behind.
    if (auto* label = cell->get<engine::Text>()) label->setText(c.cells[i][0] != '\0' ? c.cells[i] : " ");
    const char mark = c.marks[i];
    // Both rings are set on every call, on or off, because the cells are reused from card to card;
    // a '.' turns both off.
    if (engine::Object* cause = cell->findChild("HintCause")) cause->setActive(mark == 'c');
    if (engine::Object* target = cell->findChild("HintTarget")) target->setActive(mark == 't');
  }
}
