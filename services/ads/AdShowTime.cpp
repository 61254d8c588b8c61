/*
 * Turns a configuration value of two pairs into a weekly window and tells whether a local time
 * falls inside it. Parse checks the shape and the ranges, then has BuildWeekDays expand the day
 * range into a list; Hides looks for the weekday in that list before it compares hours. Code that
 * changes StartDay or EndDay afterwards must call BuildWeekDays again, or Hides goes on using the
 * old days.
 */
#include "services/ads/AdShowTime.hpp"

#include "framework/json/Json.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

bool WholeNumber(const fw::JTokenPtr& token, int low, int high, int& out)
{
    if (!token || !token->IsNumber()) {
        return false;
    }
    const double value = token->OptDouble(-1);
    // The floor test turns away values such as 1.5, and the range test comes before the cast, so
    // the int can hold the value.
    if (value != std::floor(value) || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool Pair(const fw::JArrayPtr& outer, std::size_t index, int low, int high, int& first, int& second)
{
    fw::JArrayPtr pair = outer->Item(static_cast<int>(index))->GetArray();
    return pair && pair->Count() == 2 && WholeNumber(pair->Item(0), low, high, first) &&
           WholeNumber(pair->Item(1), low, high, second);
}

// Sunday (0) is at position 6. A day that is not in the list gives 7, the size, which
// BuildWeekDays takes as no range.
std::size_t PositionOf(int day)
{
    const auto& order = AdShowTime::allWeekDays;
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), day) - order.begin());
}

} // namespace

std::optional<AdShowTime> AdShowTime::Parse(const fw::JArrayPtr& value, std::string& error)
{
    AdShowTime window;
    if (!value || value->Count() != 2) {
        error = "expected [[startDay, endDay], [startHour, endHour]]";
        return std::nullopt;
    }
    if (!Pair(value, 0, 0, 6, window.StartDay, window.EndDay)) {
        error = "the days are not two whole numbers from 0 (Sunday) to 6 (Saturday)";
        return std::nullopt;
    }
    if (!Pair(value, 1, 0, 24, window.StartHour, window.EndHour)) {
        error = "the hours are not two whole numbers from 0 to 24";
        return std::nullopt;
    }
    window.BuildWeekDays();
    return window;
}

void AdShowTime::BuildWeekDays()
{
    weekDays.clear();
    const std::size_t start = PositionOf(StartDay);
    const std::size_t end = PositionOf(EndDay);
    if (start >= allWeekDays.size() || end >= allWeekDays.size()) {
        return;
    }
    // From Saturday to Monday, [6, 1], start is 5 and end is 0: this adds 1, then 6 and 0.
    if (end < start) {
        for (std::size_t i = 0; i <= end; ++i) {
            weekDays.push_back(allWeekDays[i]);
        }
        for (std::size_t i = start; i < allWeekDays.size(); ++i) {
            weekDays.push_back(allWeekDays[i]);
        }
    } else {
        for (std::size_t i = start; i <= end; ++i) {
            weekDays.push_back(allWeekDays[i]);
        }
    }
}

bool AdShowTime::Hides(const engine::LocalDateTime& now) const
{
    if (std::find(weekDays.begin(), weekDays.end(), now.weekday) == weekDays.end()) {
        return false;
    }
    // The weekday tested is that of `now`, so with [22, 6] the hours after midnight count for the
    // day they fall on. Equal hours skip this branch and hide nothing.
    if (EndHour < StartHour) {
        return now.hour >= StartHour || now.hour < EndHour;
    }
    return StartHour <= now.hour && now.hour < EndHour;
}

} // namespace game
