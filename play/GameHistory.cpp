/*
 * Keeps finished games as a JSON array and start counts as a JSON object, each in its own
 * encrypted preferences entry. A change reads the whole entry, alters it in memory and writes it
 * back, so nothing is cached between calls. Loading turns bad text into an empty value, while
 * Parse itself throws. Summaries work on a list the caller passes in, plus the stored start count.
 */
#include "play/GameHistory.hpp"

#include "common/Saturating.hpp"
#include "engine/core/Log.hpp"
#include "framework/json/Json.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/DataGame.hpp"
#include "play/TimeUtil.hpp"

#include <cmath>
#include <exception>
#include <string>

namespace game {
namespace {

// The stored text of `key`, or none (logged) when the entry cannot be decrypted.
std::optional<std::string> ReadEntry(std::string_view key)
{
    try {
        return fw::PlayerPrefsAES::GetString(key, std::nullopt);
    } catch (const std::exception& e) {
        engine::Log::Error("Game history: the entry " + std::string(key) + " cannot be read: " + e.what());
        return std::nullopt;
    }
}

// No text and damaged text both give an empty object, so callers need no null check. Text that
// parses to null and text that throws both end at the log line below.
fw::JObjectPtr LoadStarted()
{
    auto text = ReadEntry(GameHistory::StartedKey);
    if (!text) {
        return fw::JObject::New();
    }
    try {
        if (auto o = fw::JObject::Parse(*text)) {
            return o;
        }
    } catch (const std::exception&) {
    }
    engine::Log::Error("Game history: the count of started games is damaged and starts afresh");
    return fw::JObject::New();
}

// Throws on the first bad field, which makes Parse reject the whole list instead of returning part
// of it.
GameRecord RecordFromJson(const fw::JTokenPtr& item)
{
    auto o = item ? item->OptObject(nullptr) : nullptr;
    if (!o) {
        throw fw::JsonException("Game history entry is not an object");
    }
    GameRecord r;
    if (!Date::TryParse(o->Item("date")->AsString(), r.date)) {
        throw fw::JsonException("Game history entry has no date");
    }
    r.ended = o->Item("ended")->AsLong();
    auto difficulty = ParseGameDifficulty(o->Item("difficulty")->AsString());
    if (!difficulty) {
        throw fw::JsonException("Game history entry has an unknown difficulty");
    }
    r.difficulty = *difficulty;
    r.time = o->Item("time")->AsFloat();
    r.mistakes = o->Item("mistakes")->AsInt();
    r.hints = o->Item("hints")->AsInt();
    r.won = o->Item("won")->AsBool();
    // NaN needs the isfinite test: it compares false with 0, would pass the sign check and then
    // spoil the total in Summarise.
    if (!std::isfinite(r.time) || r.time < 0 || r.mistakes < 0 || r.hints < 0) {
        throw fw::JsonException("Game history entry has an impossible figure");
    }
    return r;
}

} // namespace

std::optional<int> HistorySummary::WinRate() const
{
    if (played <= 0) {
        return std::nullopt;
    }
    // The double 100.0 keeps the fraction: 2 wins of 3 give 66.67 and so 67, and 1 of 8 gives
    // 12.5, which lround takes to 13.
    return static_cast<int>(std::lround(100.0 * wins / played));
}

std::string GameHistory::ToJson(const std::vector<GameRecord>& records)
{
    auto list = fw::JArray::New();
    for (const GameRecord& r : records) {
        auto o = fw::JObject::New();
        o->Set("date", r.date.ToKeyText());
        o->Set("ended", r.ended);
        // The name is stored, not the enum's number, so renaming a difficulty would make
        // RecordFromJson reject older entries.
        o->Set("difficulty", std::string(ToString(r.difficulty)));
        o->Set("time", r.time);
        o->Set("mistakes", r.mistakes);
        o->Set("hints", r.hints);
        o->Set("won", r.won);
        list->Add(o);
    }
    return list->ToString();
}

std::vector<GameRecord> GameHistory::Parse(std::string_view json)
{
    auto list = fw::JArray::Parse(json);
    if (!list) {
        throw fw::JsonException("Game history is not a JSON array");
    }
    std::vector<GameRecord> records;
    records.reserve(static_cast<std::size_t>(list->Count()));
    for (int i = 0; i < list->Count(); ++i) {
        records.push_back(RecordFromJson(list->Item(i)));
    }
    return records;
}

std::vector<GameRecord> GameHistory::Load()
{
    auto text = ReadEntry(StoreKey);
    if (!text) {
        return {};
    }
    try {
        return Parse(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Game history is damaged and starts afresh: ") + e.what());
        return {};
    }
}

void GameHistory::Store(const std::vector<GameRecord>& records)
{
    fw::PlayerPrefsAES::SetString(StoreKey, ToJson(records));
}

void GameHistory::Append(const GameRecord& record)
{
    auto records = Load();
    records.push_back(record);
    // With 3000 records kept, the new one makes 3001, and the range from begin to end minus 3000
    // covers just the oldest. A longer list is cut back in the same step.
    if (records.size() > MaxRecords) {
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(MaxRecords));
    }
    Store(records);
}

GameRecord GameHistory::Of(const DataGame& game, bool won)
{
    GameRecord r;
    r.date = Date::Today();
    r.ended = TimeUtil::Timestamp();
    r.difficulty = game.difficulty;
    r.time = game.timeSpend;
    r.mistakes = game.mistakeSpend;
    r.hints = game.hintUsed;
    r.won = won;
    return r;
}

void GameHistory::CountStart(GameDifficulty difficulty)
{
    auto started = LoadStarted();
    const std::string name(ToString(difficulty));
    // A difficulty without a count starts from 0, and the sum stops at the largest int rather than
    // wrapping.
    started->Set(name, SaturatingAdd(started->Item(name)->OptInt(0), 1));
    fw::PlayerPrefsAES::SetString(StartedKey, started->ToString());
}

int GameHistory::Started(GameDifficulty difficulty)
{
    return LoadStarted()->Item(std::string(ToString(difficulty)))->OptInt(0);
}

void GameHistory::Clear(GameDifficulty difficulty)
{
    auto records = Load();
    std::erase_if(records, [difficulty](const GameRecord& r) { return r.difficulty == difficulty; });
    Store(records);
    // The start count must go too: Summarise takes the larger of it and the games played, so a
    // count left behind would still show.
    auto started = LoadStarted();
    started->Remove(std::string(ToString(difficulty)));
    fw::PlayerPrefsAES::SetString(StartedKey, started->ToString());
}

// Counts played and wins over all matching records, but takes best and average from the last few
// only. The records must be oldest first, since the trim drops from the front.
HistorySummary GameHistory::Summarise(const std::vector<GameRecord>& records, GameDifficulty difficulty,
                                      std::size_t last)
{
    HistorySummary s;
    for (const GameRecord& r : records) {
        if (r.difficulty != difficulty) {
            continue;
        }
        ++s.played;
        s.wins += r.won ? 1 : 0;
        s.recent.push_back(r);
    }
    if (s.recent.size() > last) {
        s.recent.erase(s.recent.begin(), s.recent.end() - static_cast<std::ptrdiff_t>(last));
    }
    double total = 0;
    // Wins within recent only, the divisor for the average; s.wins may be larger and would pull
    // the average down.
    int wins = 0;
    for (const GameRecord& r : s.recent) {
        if (!r.won) {
            continue;
        }
        total += r.time;
        ++wins;
        if (!s.best || r.time < *s.best) {
            s.best = r.time;
        }
    }
    if (wins > 0) {
        s.average = static_cast<float>(total / wins);
    }
    // Games finished before the start count existed still count as started.
    s.started = std::max(Started(difficulty), s.played);
    return s;
}

} // namespace game
