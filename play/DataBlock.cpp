/*
 * Converts one cell between the record's form (a digit and a list of note flags), the board
 * model's form (notes packed into bits) and the JSON of a saved game. NotesOf and BitsOf use the
 * same order, so element k of the list is bit k and a nine-note list survives the trip both ways.
 */
#include "play/DataBlock.hpp"

#include "framework/json/Json.hpp"

#include <algorithm>

namespace game {

void DataBlock::ClearHint() { std::fill(hintNum.begin(), hintNum.end(), false); }

bool DataBlock::HasAnyHint() const { return std::find(hintNum.begin(), hintNum.end(), true) != hintNum.end(); }

std::vector<bool> DataBlock::NotesOf(std::uint16_t bits)
{
    std::vector<bool> notes(9, false);
    for (std::size_t k = 0; k < 9; ++k) {
        notes[k] = ((bits >> k) & 1U) != 0;
    }
    return notes;
}

std::uint16_t DataBlock::BitsOf(const std::vector<bool>& notes)
{
    std::uint16_t bits = 0;
    // The list may be shorter or longer than nine. Notes for digits 1 and 3 give 1 | 4 = 5.
    for (std::size_t k = 0; k < notes.size() && k < 9; ++k) {
        bits = static_cast<std::uint16_t>(bits | (notes[k] ? 1U << k : 0U));
    }
    return bits;
}

sudoku::Cell DataBlock::ToCell() const
{
    sudoku::Cell cell;
    cell.answer = static_cast<std::uint8_t>(answer);
    cell.given = !trap;
    cell.entry = static_cast<std::uint8_t>(userAnswer);
    cell.notes = BitsOf(hintNum);
    return cell;
}

void DataBlock::Assign(const sudoku::Cell& cell)
{
    // The solution digit and the trap flag stay untouched, as play does not change them.
    userAnswer = cell.entry;
    hintNum = NotesOf(cell.notes);
}

fw::JObjectPtr DataBlock::ToJson() const
{
    auto o = fw::JObject::New();
    o->Set("answer", answer);
    o->Set("trap", trap);
    o->Set("userAnswer", userAnswer);
    auto notes = fw::JArray::New();
    for (bool note : hintNum) {
        notes->Add(note);
    }
    o->Set("hintNum", notes);
    return o;
}

DataBlock DataBlock::FromJson(const fw::JObjectPtr& json)
{
    DataBlock block;
    block.answer = (*json)["answer"]->AsInt();
    block.trap = (*json)["trap"]->AsBool();
    block.userAnswer = (*json)["userAnswer"]->AsInt();
    // A new block already has nine false notes; without this the saved ones would be appended
    // behind them.
    block.hintNum.clear();
    for (const auto& note : *(*json)["hintNum"]->AsArray()) {
        block.hintNum.push_back(note->AsBool());
    }
    return block;
}

} // namespace game
