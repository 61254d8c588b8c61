/*
 * Converts undo steps between the board model's form, with notes packed as bits, and the recorded
 * form, with notes unpacked, keeping the cells in the same order both ways.
 */
#include "play/BatchModify.hpp"

#include "play/DataBlock.hpp"

#include <algorithm>

namespace game {

BatchModify BatchModify::From(const sudoku::Changes& changes)
{
    BatchModify step;
    for (const auto& before : changes.before) {
        step.RecordModify(before);
    }
    return step;
}

void BatchModify::RecordModify(const sudoku::CellBefore& before)
{
    Modifies.push_back({before.index, before.entry, DataBlock::NotesOf(before.notes)});
}

std::vector<sudoku::CellBefore> BatchModify::ToStep() const
{
    std::vector<sudoku::CellBefore> step;
    step.reserve(Modifies.size());
    for (const SingleModify& m : Modifies) {
        step.push_back({m.index, static_cast<std::uint8_t>(m.originAnswer), DataBlock::BitsOf(m.originHint)});
    }
    return step;
}

bool BatchModify::Contains(int index) const
{
    // RecordModify appends without looking for duplicates, so a caller that wants one record per
    // cell has to ask here first.
    return std::any_of(Modifies.begin(), Modifies.end(), [index](const SingleModify& m) { return m.index == index; });
}

} // namespace game
