#pragma once

#include "play/SingleModify.hpp"

#include <vector>

namespace game {

class Block;

/// One undo step: the cells one action changed, the aimed-at cell first.
class BatchModify
{
public:
    std::vector<SingleModify> Modifies;

    /// Appends the cell's state as it is now.
    void RecordModify(const Block& block);
    /// Whether the step already holds the cell.
    [[nodiscard]] bool Contains(int index) const;
};

} // namespace game
