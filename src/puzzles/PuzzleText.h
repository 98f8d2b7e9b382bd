// A puzzle as a player types or pastes it, and as a link carries it: 81 characters in
// square-index order, a digit 1-9 for a given and 0, "." or "-" for an empty cell. Spaces, tabs
// and line breaks between them are ignored, so a grid copied row by row reads as well.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The 81 givens (0 for an empty cell); nothing for any other text, and `why` says what is wrong
// in a few words a player reads ("it has 80 cells, not 81", "\"a\" is no digit").
std::optional<std::vector<int>> readPuzzleText(std::string_view text, std::string* why = nullptr);

// The 81 characters of a puzzle, "0" for an empty cell: what a link carries.
std::string puzzleText(const std::vector<int>& givens);
