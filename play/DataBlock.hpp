#pragma once

#include "framework/json/IToJson.hpp"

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

    [[nodiscard]] fw::JObjectPtr ToJson() const override;
    /// Throws the JSON model's type errors for a member that is missing or of the wrong kind.
    static DataBlock FromJson(const fw::JObjectPtr& json);
};

} // namespace game
