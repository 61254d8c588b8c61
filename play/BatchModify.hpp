#pragma once

#include "play/SingleModify.hpp"
#include "sudoku/Board.hpp"

#include <vector>

namespace game {

/// One undo step: the cells one action of the board model changed, as they were before, the
/// aimed-at cell first.
class BatchModify
{
public:
    std::vector<SingleModify> Modifies;

    /// The step of the model's changes.
    static BatchModify From(const sudoku::Changes& changes);
    /// Appends a cell as it was before the action.
    void RecordModify(const sudoku::CellBefore& before);
    /// The step as the model puts it back.
    [[nodiscard]] std::vector<sudoku::CellBefore> ToStep() const;
    /// Whether the step already holds the cell.
    [[nodiscard]] bool Contains(int index) const;
};

} // namespace game
