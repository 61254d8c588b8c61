/*
 * Turns calendar days into key text and back, and does day arithmetic by passing through Unix
 * seconds at midnight. Only Today reads a clock, and it needs a current runtime.
 */
#include "common/Date.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Runtime.hpp"

#include <charconv>

namespace game {
namespace {

// Midnight is a whole multiple of 86400, so the division is exact on both sides of 1970:
// 1969-12-31 gives -1.
std::int64_t DayNumber(const Date& d)
{
    return engine::Clock::ToUnix({d.year, d.month, d.day, 0, 0, 0, 0}, 0) / 86400;
}

} // namespace

std::string Date::ToKeyText() const
{
    // "yyyy" keeps four digits at least, so the minimum date reads 0001-1-1.
    std::string y = std::to_string(year);
    // Year 21 becomes "0021"; a negative year is left alone, as zeros would land before its sign.
    if (year >= 0 && y.size() < 4) {
        y.insert(0, 4 - y.size(), '0');
    }
    return y + "-" + std::to_string(month) + "-" + std::to_string(day);
}

bool Date::TryParse(const std::string& text, Date& out)
{
    int parts[3] = {0, 0, 0};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // from_chars takes a minus sign, so "-5" passes here and is refused by IsValid below.
        if (ec != std::errc() || next == p) {
            return false;
        }
        p = next;
        if (i < 2) {
            if (p == end || *p != '-') {
                return false;
            }
            ++p;
        }
    }
    Date d{parts[0], parts[1], parts[2]};
    if (p != end || !d.IsValid()) {
        return false;
    }
    // Written only on success, so a failed parse leaves the caller's date unchanged.
    out = d;
    return true;
}

Date Date::Today()
{
    auto now = engine::Runtime::Current().WallClock().LocalNow();
    return {now.year, now.month, now.day};
}

bool Date::IsValid() const
{
    // The month is tested first, so DaysInMonth is reached only with 1 to 12.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= engine::Clock::DaysInMonth(year, month);
}

int Date::DaysBetween(const Date& a, const Date& b) { return static_cast<int>(DayNumber(b) - DayNumber(a)); }

Date Date::AddDays(int days) const
{
    auto local = engine::Clock::FromUnix((DayNumber(*this) + days) * 86400, 0);
    return {local.year, local.month, local.day};
}

int Date::DayOfWeek() const { return engine::Clock::FromUnix(DayNumber(*this) * 86400, 0).weekday; }

} // namespace game
