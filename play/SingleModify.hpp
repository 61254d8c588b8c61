#pragma once

#include <vector>

namespace game {

/// The state of one cell before an action.
struct SingleModify
{
    int index = 0;
    int originAnswer = 0;
    std::vector<bool> originHint; // a copy of the nine notes
};

} // namespace game
