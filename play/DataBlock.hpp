#pragma once

#include "framework/json/IToJson.hpp"
#include "sudoku/Board.hpp"

#include <vector>

namespace game {

/// One cell of a game record.
class DataBlock : public fw::IToJson
{
public:
    int answer = 0;        // the solution digit, 1 to 9
    bool trap = true;      // a blank of the puzzle, filled by the player
    int userAnswer = 0;    // the digit shown, 0 for empty
    std::vector<bool> hintNum = std::vector<bool>(9, false); // notes; element k is digit k + 1

    void ClearHint();
    [[nodiscard]] bool HasAnyHint() const;

    /// The cell as the board model holds it (notes beyond the ninth are not part of it).
    [[nodiscard]] sudoku::Cell ToCell() const;
    /// Takes the digit and the notes the model gives the cell.
    void Assign(const sudoku::Cell& cell);
    /// Nine notes from the model's note bits, digit 1 first.
    [[nodiscard]] static std::vector<bool> NotesOf(std::uint16_t bits);
    [[nodiscard]] static std::uint16_t BitsOf(const std::vector<bool>& notes);

    [[nodiscard]] fw::JObjectPtr ToJson() const override;
    /// Throws the JSON model's type errors for a member that is missing or of the wrong kind.
    static DataBlock FromJson(const fw::JObjectPtr& json);
};

} // namespace game
