#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// A local calendar date and time of day.
struct LocalDateTime
{
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4; // 0 = Sunday
};

/// Wall-clock time. The runtime holds one; tests replace it with a ManualClock.
class Clock
{
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual std::int64_t UnixSeconds() const = 0;
    [[nodiscard]] virtual double UnixSecondsPrecise() const { return static_cast<double>(UnixSeconds()); }
    [[nodiscard]] virtual LocalDateTime LocalNow() const = 0;

    /// Calendar fields of a Unix time at a fixed offset from UTC.
    [[nodiscard]] static LocalDateTime FromUnix(std::int64_t unixSeconds, int utcOffsetSeconds);
    /// Unix seconds of a calendar date and time at a fixed offset from UTC.
    [[nodiscard]] static std::int64_t ToUnix(const LocalDateTime& local, int utcOffsetSeconds);
    [[nodiscard]] static int DaysInMonth(int year, int month);
};

/// The system clock and the system time zone.
class SystemClock final : public Clock
{
public:
    [[nodiscard]] std::int64_t UnixSeconds() const override;
    [[nodiscard]] double UnixSecondsPrecise() const override;
    [[nodiscard]] LocalDateTime LocalNow() const override;
};

/// A clock that moves only when told; local time is at a fixed UTC offset.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(std::int64_t unixSeconds = 1767225600, int utcOffsetSeconds = 0)
        : now_(unixSeconds), offset_(utcOffsetSeconds)
    {
    }
    void Set(std::int64_t unixSeconds) { now_ = static_cast<double>(unixSeconds); }
    /// Sets the clock to a local date and time.
    void SetLocal(const LocalDateTime& local) { now_ = static_cast<double>(ToUnix(local, offset_)); }
    void Advance(double seconds) { now_ += seconds; }
    [[nodiscard]] std::int64_t UnixSeconds() const override { return static_cast<std::int64_t>(now_); }
    [[nodiscard]] double UnixSecondsPrecise() const override { return now_; }
    [[nodiscard]] LocalDateTime LocalNow() const override { return FromUnix(UnixSeconds(), offset_); }

private:
    double now_;
    int offset_;
};

} // namespace engine
