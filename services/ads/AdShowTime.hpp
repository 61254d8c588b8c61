#pragma once

#include "engine/core/Clock.hpp"
#include "framework/json/fwd.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The window in which house adverts are hidden, from the configuration's "AdHideTime":
/// [[startDay, endDay], [startHour, endHour]], days 0 = Sunday ... 6 = Saturday, hours from
/// StartHour up to but not including EndHour (24 reaches midnight).
class AdShowTime
{
public:
    /// Monday first, Sunday last: the order day ranges are read in.
    static constexpr std::array<int, 7> allWeekDays{1, 2, 3, 4, 5, 6, 0};

    int StartDay = 0;
    int EndDay = 0;
    int StartHour = 0;
    int EndHour = 0;
    /// The days the range covers, rebuilt by BuildWeekDays.
    std::vector<int> weekDays;
    // Present in the record, not read.
    std::string StartDate;
    std::string EndDate;
    bool IsSatShow = false;
    bool IsSunShow = false;

    /// The window of a configuration value; none (with `error` set) when the value is not two
    /// pairs of whole numbers, a day is outside 0..6 or an hour outside 0..24.
    [[nodiscard]] static std::optional<AdShowTime> Parse(const fw::JArrayPtr& value, std::string& error);

    /// Fills `weekDays` from StartDay and EndDay; an end before the start wraps over Sunday.
    void BuildWeekDays();
    /// Whether adverts are hidden at this local time. An hour range whose end is before its
    /// start runs over midnight: [22, 6] hides from 22:00 to 05:59 of the covered days.
    [[nodiscard]] bool Hides(const engine::LocalDateTime& now) const;
};

} // namespace game
