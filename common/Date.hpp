#pragma once

#include <compare>
#include <string>

namespace game {

/// A calendar day (Gregorian). The default is the minimum date, 0001-1-1.
struct Date
{
    int year = 1;
    int month = 1;
    int day = 1;

    auto operator<=>(const Date&) const = default;

    /// "yyyy-M-d": the year in four digits at least, month and day without leading zeros
    /// (2021-3-7, 0001-1-1).
    [[nodiscard]] std::string ToKeyText() const;
    /// Parses "yyyy-M-d" (leading zeros allowed); false for anything else.
    static bool TryParse(const std::string& text, Date& out);
    /// Today in the local time of the runtime's clock.
    [[nodiscard]] static Date Today();
    [[nodiscard]] bool IsValid() const;
    /// Days between two dates (b - a).
    [[nodiscard]] static int DaysBetween(const Date& a, const Date& b);
    [[nodiscard]] Date AddDays(int days) const;
    /// 0 = Sunday.
    [[nodiscard]] int DayOfWeek() const;
};

} // namespace game
