// The web game's step finder for hints, which asks the page's hint module (page/hints.js).
#pragma once

#include "help/StepFinder.h"

help::FinderAnswer webStepFinder(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply);
