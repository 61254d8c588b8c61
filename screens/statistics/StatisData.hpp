#pragma once

#include "common/Date.hpp"
#include "common/GameDifficulty.hpp"

#include <map>
#include <optional>
#include <string>

namespace game {

/// The win record of one difficulty, kept as JSON text in the encrypted store under
/// "Statis_" + the difficulty's name. All reads and writes go through `AllData()`.
struct StatisData
{
    int CompleteNum = 0;
    /// Shortest winning time in seconds; none until the first win.
    std::optional<float> BestTime;
    float TotalGameTime = 0.0f;
    int MaxCombo = 0;
    int CurrentCombo = 0;
    /// Of the wins, those played with the mistake limit switched off. Kept as "NoLimitNum" only
    /// once there is one, so records stay as they were for players who never switch it.
    int NoLimitNum = 0;

    /// Mean winning time in seconds; 0 without wins.
    [[nodiscard]] float AverageTime() const;

    /// One record per difficulty (Daily included), read from the store on first use and kept
    /// for the rest of the run. A stored record that cannot be read starts afresh (logged); its
    /// text stays in the store until the next save overwrites it.
    [[nodiscard]] static std::map<GameDifficulty, StatisData>& AllData();
    /// Forgets the loaded table so the next use reads the store again (a new run).
    static void Unload();

    /// Writes this record under the key of `diff`.
    void Save(GameDifficulty diff) const;
    /// Deletes the stored key of `diff` and puts an empty record in its place.
    static void Clear(GameDifficulty diff);

    /// {"CompleteNum":…,"BestTime":… or null,"TotalGameTime":…,"MaxCombo":…,"CurrentCombo":…}
    /// and "NoLimitNum" when not 0 (absent reads as 0).
    [[nodiscard]] std::string ToJson() const;
    /// Strict: throws fw::JsonException for text that is not such an object or lacks a member
    /// ("BestTime" may be null or absent).
    [[nodiscard]] static StatisData FromJson(const std::string& json);

    /// "Statis_" + the difficulty's name.
    [[nodiscard]] static std::string StoreKey(GameDifficulty diff);

    /// A won game of an ordinary difficulty: count, total, best time and winning run (and the
    /// count of wins without a mistake limit), then saved. True when the time is a new best.
    static bool RecordWin(GameDifficulty diff, float time, bool withMistakeLimit = true);
    /// Ends the winning run of `diff` (restart or new game after a loss) and saves.
    static void EndRun(GameDifficulty diff);

    /// The consecutive-days rule for a daily puzzle of `date` won now: only today's puzzle
    /// counts, once a day; it extends a run whose last day was yesterday and starts a new run
    /// of 1 otherwise. "Continuous_Win_Times" keeps the longest run.
    static void UpdateDailyStreak(const Date& date);
    /// The run of consecutive days as it stands today: 0 once a day was missed.
    [[nodiscard]] static int DailyStreak();
    /// The daily counters of a won daily puzzle: the streak, the win count, the best time and
    /// the wins without mistakes.
    static void RecordDailyWin(const Date& date, float time, int mistakes);
    /// Zeroes the daily values, the current and the longest run included, and forgets the
    /// last win date, so the next win starts a run of 1.
    static void ResetDaily();
    /// What the statistics panel's reset does for the page of `diff`.
    static void Reset(GameDifficulty diff);
};

} // namespace game
