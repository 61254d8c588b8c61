#pragma once

#include "framework/json/JsonCulture.hpp"

#include <cstdint>
#include <string>

namespace fw {

/// Number and date formats of one culture ("zh-CN", "en-US", "fr-FR"), from ICU.
/// Texts use U+00A0 where ICU gives U+202F (our font has no glyph for it).
class Culture
{
public:
    explicit Culture(std::string name);

    /// The culture the interface formats with; "en-US" until the language is set.
    [[nodiscard]] static const Culture& Current();
    static void SetCurrent(const std::string& name);

    [[nodiscard]] const std::string& Name() const { return name_; }
    /// Month and day ("MMMM d" in en-US, "M月d日" in zh-CN), ICU pattern syntax.
    [[nodiscard]] const std::string& MonthDayPattern() const { return monthDay_; }
    /// Year and month ("MMMM y" in en-US, "y年M月" in zh-CN), ICU pattern syntax.
    [[nodiscard]] const std::string& YearMonthPattern() const { return yearMonth_; }

    /// "March 7", "3月7日", "7 mars", "7. März".
    [[nodiscard]] std::string FormatMonthDay(int year, int month, int day) const;
    /// "March 2021", "2021年3月", "mars 2021".
    [[nodiscard]] std::string FormatYearMonth(int year, int month) const;
    /// The weekday's letter for a calendar's column heads, in its stand-alone form ("ccccc"):
    /// the form a word takes on its own, so Russian gets "В П В С Ч П С" whatever the
    /// in-sentence form is.
    [[nodiscard]] std::string FormatWeekdayLetter(int year, int month, int day) const;
    /// A calendar date (no time zone involved) in an ICU pattern.
    [[nodiscard]] std::string FormatDate(const std::string& pattern, int year, int month, int day) const;

    /// Grouped with exactly `decimals` fraction digits ("1,234.50"; fr-FR "1 234,50").
    [[nodiscard]] std::string FormatNumber(double value, int decimals) const;
    [[nodiscard]] std::string FormatInteger(std::int64_t value) const;

    [[nodiscard]] const NumberSymbols& Symbols() const { return symbols_; }

private:
    std::string name_;
    std::string monthDay_;
    std::string yearMonth_;
    NumberSymbols symbols_;
};

} // namespace fw
