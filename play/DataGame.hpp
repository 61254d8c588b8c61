#pragma once

#include "framework/json/IToJson.hpp"
#include "framework/security/Obscured.hpp"
#include "play/DataBlock.hpp"
#include "common/GameDifficulty.hpp"
#include "play/SimpleLv.hpp"
#include "common/Date.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The record of one game, saved as JSON in the encrypted store.
class DataGame : public fw::IToJson
{
public:
    GameDifficulty difficulty = GameDifficulty::Easy;
    int index = -1; // 0..19999; -1 for a daily game
    fw::ObscuredInt mistakeSpend = 0;
    fw::ObscuredFloat timeSpend = 0.0f; // seconds
    fw::ObscuredInt hintAvailable = 3;
    fw::ObscuredInt hintUsed = 0;  // hints taken so far, for the history of finished games
    Date date;                     // the day of a daily game; not saved
    std::int64_t saveTime = 0;     // Unix seconds of the last write
    std::vector<DataBlock> blocks; // 81 cells, row by row
    /// Played (at some point) with the mistake limit switched off: no game over, and the
    /// statistics keep it apart. Saved as "noMistakeLimit" only when set, so older records read.
    bool noMistakeLimit = false;

    /// Whether the mistake limit ends this game.
    [[nodiscard]] bool HasMistakeLimit() const { return !noMistakeLimit; }

    /// A fresh record of the puzzle: blanks are the player's cells.
    static DataGame FromSimpleLv(const SimpleLv& lv);

    /// The saved form. Writing stamps the current Unix time into `saveTime` as well.
    [[nodiscard]] fw::JObjectPtr ToJson() const override;
    fw::JObjectPtr ToJsonStamped();
    /// Throws on a record that lacks a member or has one of the wrong kind ("saveTime" may be
    /// missing), and on a damaged one (see `Damage`).
    static DataGame FromJson(const fw::JObjectPtr& json);
    static DataGame FromJson(const std::string& text);

    /// What makes this record impossible, or nothing: a difficulty the game does not have, an
    /// index outside the catalogue (-1 for a daily game), mistakes beyond the limit (of a game that has one) or negative, negative
    /// hints, a time that is negative or not a number, other than 81 cells, a digit outside 1..9
    /// (0 for an empty cell), a given cell that shows another digit, other than nine notes.
    [[nodiscard]] std::optional<std::string> Damage() const;

private:
    [[nodiscard]] fw::JObjectPtr BuildJson(std::int64_t stamp) const;
};

} // namespace game
