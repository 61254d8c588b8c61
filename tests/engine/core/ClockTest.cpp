/*
 * Covers the small services the engine offers beside its objects: calendar conversion and a
 * hand-driven clock, locale and device identity, URL opening, input state and random numbers. The
 * tests are independent, but Application and Random are used through static calls, so what a test
 * sets there outlives the call and has to be set again or undone. Input and ManualClock are
 * ordinary local objects that are fed by hand, so nothing depends on real time or devices.
 */
#include "engine/core/Application.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(ClockTest, UnixRoundTripsThroughCalendar)
{
    struct Case
    {
        std::int64_t unix;
        int offset;
        engine::LocalDateTime local;
    };
    // The last field is the weekday, counted from Sunday as 0, so the first day of 1970 is 4, a
    // Thursday. The offset is in seconds east of UTC: 1709164800 is midnight on 29 February 2024
    // in UTC, and five hours less gives 19:00 on the 28th.
    const Case cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 4}},
        {1615075200, 0, {2021, 3, 7, 0, 0, 0, 0}},          // a Sunday
        {1767225600, 8 * 3600, {2026, 1, 1, 8, 0, 0, 4}},   // UTC+8
        {1709164800, -5 * 3600, {2024, 2, 28, 19, 0, 0, 3}}, // leap year, UTC-5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unix);
        auto local = engine::Clock::FromUnix(c.unix, c.offset);
        EXPECT_EQ(local.year, c.local.year);
        EXPECT_EQ(local.month, c.local.month);
        EXPECT_EQ(local.day, c.local.day);
        EXPECT_EQ(local.hour, c.local.hour);
        EXPECT_EQ(local.weekday, c.local.weekday);
        // Minute and second are not compared above; they are only covered by this way back.
        EXPECT_EQ(engine::Clock::ToUnix(local, c.offset), c.unix);
    }
    EXPECT_EQ(engine::Clock::DaysInMonth(2024, 2), 29);
    // Divisible by 100 but not by 400, so 2100 is not a leap year.
    EXPECT_EQ(engine::Clock::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(engine::Clock::DaysInMonth(2026, 12), 31);
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold)
{
    engine::ManualClock clock(1000);
    EXPECT_EQ(clock.UnixSeconds(), 1000);
    clock.Advance(2.5);
    // 1000 + 2.5 is 1002.5, and whole seconds are reported with the fraction dropped.
    EXPECT_EQ(clock.UnixSeconds(), 1002);
    clock.SetLocal({2021, 3, 7, 12, 0, 0, 0});
    EXPECT_EQ(clock.LocalNow().day, 7);
    EXPECT_EQ(clock.LocalNow().hour, 12);
}

// Encoding and modifier are cut off and the underscore becomes a hyphen: "de_DE@euro" gives
// "de-DE". The "C" locale names no language and falls back to English.
TEST(ApplicationTest, LanguageFromLocale)
{
    EXPECT_EQ(engine::Application::LanguageFromLocale("zh_CN.UTF-8"), "zh-CN");
    EXPECT_EQ(engine::Application::LanguageFromLocale("zh_TW"), "zh-TW");
    EXPECT_EQ(engine::Application::LanguageFromLocale("fr"), "fr");
    EXPECT_EQ(engine::Application::LanguageFromLocale("de_DE@euro"), "de-DE");
    EXPECT_EQ(engine::Application::LanguageFromLocale("C"), "en");
    EXPECT_EQ(engine::Application::LanguageFromLocale(""), "en");
}

TEST(ApplicationTest, DeviceIdIsStablePerDataFolder)
{
    // The process id keeps test runs at the same time out of each other's folders. The folder is
    // removed first so that nothing left behind can supply an identifier.
    auto dir = std::filesystem::temp_directory_path() / ("sudoku-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Application::Configure({.dataPath = dir});
    std::string first = engine::Application::DeviceUniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    // Configuring the same folder again must give the same identifier, while a folder of its own,
    // even one nested inside, gets a different one.
    engine::Application::Configure({.dataPath = dir});
    EXPECT_EQ(engine::Application::DeviceUniqueIdentifier(), first);
    engine::Application::Configure({.dataPath = dir / "other"});
    EXPECT_NE(engine::Application::DeviceUniqueIdentifier(), first);
    std::filesystem::remove_all(dir);
}

TEST(ApplicationTest, OpenUrlGoesThroughTheOpener)
{
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    engine::Application::OpenURL("https://example.org/a b");
    // The opener captures a local vector by reference and is held by the application, so it is
    // removed before the vector goes away.
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a b"}));
}

TEST(InputTest, KeysAndPointerState)
{
    engine::Input input;
    input.Push({.type = engine::InputEvent::Type::KeyDown, .key = engine::Key::Num5});
    input.Push({.type = engine::InputEvent::Type::PointerDown, .x = 10, .y = 20});
    EXPECT_TRUE(input.GetKeyDown(engine::Key::Num5));
    EXPECT_TRUE(input.AnyKey());
    // A new frame clears the "went down" state but not the "is held" state; only a release event
    // ends the latter.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(engine::Key::Num5));
    EXPECT_TRUE(input.GetKey(engine::Key::Num5)) << "still held";
    input.Push({.type = engine::InputEvent::Type::KeyUp, .key = engine::Key::Num5});
    input.Push({.type = engine::InputEvent::Type::PointerUp, .x = 10, .y = 20});
    // AnyKey counts the pointer as well as keys, so both had to be released first.
    EXPECT_FALSE(input.AnyKey());
    EXPECT_EQ(engine::DigitOfKey(engine::Key::Keypad7), 7);
    EXPECT_EQ(engine::DigitOfKey(engine::Key::A), -1);
    for (auto key : {engine::Key::Escape, engine::Key::Num0, engine::Key::Keypad9, engine::Key::Z}) {
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key);
    }
}

// The same seed must replay the same number. Integer ranges leave out the upper bound, while float
// ranges may reach it. Equal integer bounds return that bound, although the range is empty when
// read strictly.
TEST(RandomTest, SeededRangesStayInBounds)
{
    engine::Random::Seed(42);
    int first = engine::Random::Range(0, 1000);
    engine::Random::Seed(42);
    EXPECT_EQ(engine::Random::Range(0, 1000), first);
    for (int i = 0; i < 1000; ++i) {
        int v = engine::Random::Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        float f = engine::Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
}

} // namespace
