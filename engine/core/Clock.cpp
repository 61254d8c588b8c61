/*
 * Converts between Unix seconds and calendar fields, and reads the system clock. FromUnix and
 * ToUnix use plain day arithmetic at a fixed offset and undo each other for valid dates, while
 * LocalNow relies on the system's time zone.
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4, yoe 369 and doy 306, so doe is 135080 and 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Rounds down rather than toward zero: second -1 is day -1 at 23:59:59, not day 0 with a negative
// time.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

LocalDateTime Clock::FromUnix(std::int64_t unixSeconds, int utcOffsetSeconds)
{
    std::int64_t t = unixSeconds + utcOffsetSeconds;
    std::int64_t days = FloorDiv(t, 86400);
    std::int64_t secs = t - days * 86400;
    LocalDateTime out;
    out.hour = static_cast<int>(secs / 3600);
    out.minute = static_cast<int>(secs / 60 % 60);
    out.second = static_cast<int>(secs % 60);
    // days % 7 can be as low as -6; adding 11 keeps the sum positive and maps day 0 to 4 and day
    // -1 to 3.
    out.weekday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March = 0, so 10 and 11 are January and February, which take the next
    // calendar year below.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    out.year = static_cast<int>(y + (m <= 2));
    out.month = static_cast<int>(m);
    out.day = static_cast<int>(d);
    return out;
}

std::int64_t Clock::ToUnix(const LocalDateTime& local, int utcOffsetSeconds)
{
    std::int64_t days = DaysFromCivil(local.year, static_cast<unsigned>(local.month), static_cast<unsigned>(local.day));
    return days * 86400 + local.hour * 3600 + local.minute * 60 + local.second - utcOffsetSeconds;
}

int Clock::DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    // Month 0 wraps to December and 13 to January.
    return days[(month - 1 + 12) % 12];
}

std::int64_t SystemClock::UnixSeconds() const { return static_cast<std::int64_t>(std::time(nullptr)); }

double SystemClock::UnixSecondsPrecise() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::LocalNow() const
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday};
}

} // namespace engine
