#pragma once

#include "framework/json/IToJson.hpp"
#include "framework/security/Obscured.hpp"
#include "play/DataBlock.hpp"
#include "common/GameDifficulty.hpp"
#include "play/SimpleLv.hpp"
#include "common/Date.hpp"

#include <cstdint>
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
    Date date;                     // the day of a daily game; not saved
    std::int64_t saveTime = 0;     // Unix seconds of the last write
    std::vector<DataBlock> blocks; // 81 cells, row by row

    /// A fresh record of the puzzle: blanks are the player's cells.
    static DataGame FromSimpleLv(const SimpleLv& lv);

    /// The saved form. Writing stamps the current Unix time into `saveTime` as well.
    [[nodiscard]] fw::JObjectPtr ToJson() const override;
    fw::JObjectPtr ToJsonStamped();
    /// Throws on a record that lacks a member or has one of the wrong kind ("saveTime" may be missing).
    static DataGame FromJson(const fw::JObjectPtr& json);
    static DataGame FromJson(const std::string& text);

private:
    [[nodiscard]] fw::JObjectPtr BuildJson(std::int64_t stamp) const;
};

} // namespace game
