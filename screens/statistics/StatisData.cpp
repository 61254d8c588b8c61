/*
 * Keeps the win record of each difficulty in a table that is loaded lazily, changed in memory and
 * written back as JSON. A win or an ended run takes its record from that table, edits it and saves
 * it in the same call, so table and store move together. The daily counters live apart from the
 * table: they go through Setting, and the streak depends on today's date. Unload drops only the
 * table, while Reset clears record, history and, for Daily, those counters.
 */
#include "screens/statistics/StatisData.hpp"
#include "engine/core/Runtime.hpp"

#include "common/Saturating.hpp"

#include "engine/core/Log.hpp"
#include "framework/json/Json.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/GameHistory.hpp"
#include "play/Setting.hpp"
#include "screens/daily/DailyProgress.hpp"

#include <cmath>
#include <exception>

namespace game {
namespace {

constexpr GameDifficulty kAllDifficulties[] = {GameDifficulty::Easy, GameDifficulty::Medium, GameDifficulty::Hard,
                                               GameDifficulty::Expert, GameDifficulty::Daily};

// Loaded on first use in each runtime.
struct Tables
{
    // The empty optional means "not loaded yet", which is what AllData tests.
    std::optional<std::map<GameDifficulty, StatisData>> table;
};

std::optional<std::map<GameDifficulty, StatisData>>& Table() { return engine::Runtime::Current().Get<Tables>().table; }

StatisData LoadOne(GameDifficulty diff)
{
    const std::string key = StatisData::StoreKey(diff);
    try {
        if (!fw::PlayerPrefsAES::HasKey(key)) {
            return {};
        }
        auto text = fw::PlayerPrefsAES::GetString(key, std::nullopt);
        if (!text) {
            return {};
        }
        return StatisData::FromJson(*text);
    } catch (const std::exception& e) {
        // A damaged record must not take the other difficulties (or the hall) down with it.
        engine::Log::Error("Statistics record " + key + " cannot be read, starting it afresh: " + e.what());
        return {};
    }
}

} // namespace

float StatisData::AverageTime() const
{
    // Three wins totalling 900 s give 300; the test keeps a record without wins from dividing by
    // zero.
    return CompleteNum == 0 ? 0.0f : TotalGameTime / static_cast<float>(CompleteNum);
}

std::map<GameDifficulty, StatisData>& StatisData::AllData()
{
    auto& table = Table();
    if (!table) {
        table.emplace();
        // LoadOne hands back an empty record for a missing or unreadable one, so each listed
        // difficulty gets an entry.
        for (GameDifficulty diff : kAllDifficulties) {
            (*table)[diff] = LoadOne(diff);
        }
    }
    return *table;
}

// Destroys the map, so a reference obtained earlier from AllData() dangles afterwards.
void StatisData::Unload() { Table().reset(); }

std::string StatisData::StoreKey(GameDifficulty diff) { return "Statis_" + std::string(ToString(diff)); }

void StatisData::Save(GameDifficulty diff) const { fw::PlayerPrefsAES::SetString(StoreKey(diff), ToJson()); }

void StatisData::Clear(GameDifficulty diff)
{
    fw::PlayerPrefsAES::DeleteKey(StoreKey(diff));
    // The empty record is put in memory only; the key stays absent until the next save.
    AllData()[diff] = StatisData{};
}

std::string StatisData::ToJson() const
{
    auto o = fw::JObject::New();
    o->Set("CompleteNum", CompleteNum);
    o->Set("BestTime", BestTime);
    o->Set("TotalGameTime", TotalGameTime);
    o->Set("MaxCombo", MaxCombo);
    o->Set("CurrentCombo", CurrentCombo);
    if (NoLimitNum != 0) {
        o->Set("NoLimitNum", NoLimitNum);
    }
    return o->ToString();
}

StatisData StatisData::FromJson(const std::string& json)
{
    auto o = fw::JObject::Parse(json);
    if (!o) {
        throw fw::JsonException("Statistics record is not a JSON object");
    }
    StatisData data;
    data.CompleteNum = o->Item("CompleteNum")->AsInt();
    auto best = o->Item("BestTime");
    // Null and absent both leave BestTime unset, since ToJson passes on a record without a win as
    // it is.
    if (!best->IsNone() && !best->IsNull()) {
        data.BestTime = best->AsFloat();
    }
    data.TotalGameTime = o->Item("TotalGameTime")->AsFloat();
    data.MaxCombo = o->Item("MaxCombo")->AsInt();
    data.CurrentCombo = o->Item("CurrentCombo")->AsInt();
    if (auto noLimit = o->Item("NoLimitNum"); !noLimit->IsNone()) {
        data.NoLimitNum = noLimit->AsInt();
    }
    return data;
}

bool StatisData::RecordWin(GameDifficulty diff, float time, bool withMistakeLimit)
{
    StatisData& data = AllData()[diff];
    // A plain + 1 on an int at its maximum would be undefined behaviour, hence the saturating add
    // for the counters.
    data.CompleteNum = SaturatingAdd(data.CompleteNum, 1);
    if (!withMistakeLimit) {
        data.NoLimitNum = SaturatingAdd(data.NoLimitNum, 1);
    }
    data.TotalGameTime += time;
    // Must be worked out before BestTime is overwritten. The comparison is strict: with a best of
    // 300, a time of 300 is no new best and 299 is.
    const bool best = !data.BestTime || time < *data.BestTime;
    if (best) {
        data.BestTime = time;
    }
    data.CurrentCombo = SaturatingAdd(data.CurrentCombo, 1);
    // With both at 5, a win lifts both to 6; after EndRun the next win gives a current run of 1
    // and the maximum stays 6.
    if (data.MaxCombo < data.CurrentCombo) {
        data.MaxCombo = data.CurrentCombo;
    }
    data.Save(diff);
    return best;
}

void StatisData::EndRun(GameDifficulty diff)
{
    StatisData& data = AllData()[diff];
    data.CurrentCombo = 0;
    data.Save(diff);
}

void StatisData::UpdateDailyStreak(const Date& date)
{
    const Date today = Date::Today();
    if (date != today) {
        return;
    }
    // No date, an unreadable one (read as the earliest) or one after today cannot be extended.
    const Date last = Setting::Last_Win_Date();
    if (last == today) {
        return; // today already counted: a replay changes no streak
    }
    const bool extends = last > Date{} && last.AddDays(1) == today;
    // With a stored run of 6 and a last win on the 3rd, a win on the 4th gives 7, but a win on the
    // 5th gives 1.
    const int run = extends ? Setting::Continuous_Win_Times_Cache() + 1 : 1;
    Setting::SetContinuous_Win_Times_Cache(run);
    if (Setting::Continuous_Win_Times() < run) {
        Setting::SetContinuous_Win_Times(run);
    }
    // Written last, because the test for yesterday above needs the old date; from here on a second
    // win today returns early.
    Setting::SetLast_Win_Date(today);
}

int StatisData::DailyStreak()
{
    const Date today = Date::Today();
    const Date last = Setting::Last_Win_Date();
    // The run is alive while its last day is today or yesterday (today's win may still come).
    if (last > Date{} && (last == today || last.AddDays(1) == today)) {
        return Setting::Continuous_Win_Times_Cache();
    }
    // A missed day leaves the stored run untouched and only hides it here; the next counted win
    // overwrites it with 1.
    return 0;
}

void StatisData::RecordDailyWin(const Date& date, float time, int mistakes)
{
    // Only the streak looks at the date; the counters below also take wins of older puzzles.
    UpdateDailyStreak(date);
    Setting::SetGame_Win_Times(SaturatingAdd(Setting::Game_Win_Times(), 1));
    const float best = Setting::Daily_Best_Time();
    // A stored best within 0.01 of zero counts as "none yet". From 0, a time of 420 is taken;
    // after that 430 changes nothing and 400 replaces it.
    if (std::fabs(best) < 0.01f || time < best) {
        Setting::SetDaily_Best_Time(time);
    }
    if (mistakes <= 0) {
        Setting::SetZero_Mistake_Win_Times(SaturatingAdd(Setting::Zero_Mistake_Win_Times(), 1));
    }
}

void StatisData::ResetDaily()
{
    Setting::ClearDailyData();
    // A cup stays won as long as its month's finish flags do (a reset never clears them), so the
    // count goes back to the cups the calendar shows rather than to 0.
    Setting::SetWin_Cups_Num(DailyProgress::HeldCups());
}

void StatisData::Reset(GameDifficulty diff)
{
    Clear(diff);
    GameHistory::Clear(diff);
    if (diff == GameDifficulty::Daily) {
        ResetDaily();
    }
}

} // namespace game
