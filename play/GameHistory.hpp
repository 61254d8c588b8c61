#pragma once

#include "common/Date.hpp"
#include "common/GameDifficulty.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class DataGame;

/// One finished game as the history keeps it.
struct GameRecord
{
    Date date;                 // the local day it ended
    std::int64_t ended = 0;    // Unix seconds when it ended
    GameDifficulty difficulty = GameDifficulty::Easy;
    float time = 0.0f;         // seconds played
    int mistakes = 0;
    int hints = 0;             // hints used
    bool won = false;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

/// What the statistics panel shows of one difficulty's recent games.
struct HistorySummary
{
    /// The times of the last games (oldest first), with whether each was won.
    std::vector<GameRecord> recent;
    /// Best and average winning time over `recent`; none without a win among them.
    std::optional<float> best;
    std::optional<float> average;
    int wins = 0;    // over all kept games of the difficulty
    int played = 0;  // finished games kept of the difficulty
    int started = 0; // games of the difficulty ever started (not bounded like the history)

    /// Wins over finished games in percent, rounded; none before the first finished game.
    [[nodiscard]] std::optional<int> WinRate() const;
};

/// The history of finished games: one encrypted entry holding a JSON array, oldest first,
/// appended when a game is won (settlement) or given up after its mistake limit, and bounded
/// to `MaxRecords` (the oldest go first). A second entry counts games started per difficulty.
///
/// An entry that cannot be read is logged and read as empty; it is replaced by the next write,
/// so one damaged record never stops the game from keeping new ones.
class GameHistory
{
public:
    static constexpr std::string_view StoreKey = "GameHistory";
    static constexpr std::string_view StartedKey = "GamesStarted";
    static constexpr std::size_t MaxRecords = 3000;
    /// How many of the latest games the chart shows.
    static constexpr std::size_t ChartGames = 30;

    [[nodiscard]] static std::vector<GameRecord> Load();
    static void Append(const GameRecord& record);
    /// The record of `game` ending now (today's date, the clock's time, hints used).
    [[nodiscard]] static GameRecord Of(const DataGame& game, bool won);

    static void CountStart(GameDifficulty difficulty);
    [[nodiscard]] static int Started(GameDifficulty difficulty);

    /// Forgets the games and the start count of one difficulty (the statistics reset).
    static void Clear(GameDifficulty difficulty);

    [[nodiscard]] static HistorySummary Summarise(const std::vector<GameRecord>& records, GameDifficulty difficulty,
                                                  std::size_t last = ChartGames);

    /// The stored JSON form of a list and back; `Parse` throws fw::JsonException on text that
    /// is not such a list.
    [[nodiscard]] static std::string ToJson(const std::vector<GameRecord>& records);
    [[nodiscard]] static std::vector<GameRecord> Parse(std::string_view json);

private:
    static void Store(const std::vector<GameRecord>& records);
};

} // namespace game
