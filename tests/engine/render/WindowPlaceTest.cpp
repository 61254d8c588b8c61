#include "engine/render/WindowPlace.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::render::ChooseWindowPlace;
using engine::render::ScreenArea;
using engine::render::WindowPlace;

// A desktop with a 1920x1080 screen (a 40-point panel at the bottom) and, for some cases, a
// second one on its right.
const ScreenArea kWide{0, 0, 1920, 1040};
const ScreenArea kRight{1920, 0, 1080, 1920};
const ScreenArea kTall{0, 0, 1080, 1920};

TEST(WindowPlaceTest, FirstWindowFitsTheScreenInTheShapeItServes)
{
    struct Case
    {
        const char* name;
        ScreenArea screen;
        WindowPlace expected;
    };
    const Case cases[] = {
        // 90% of the usable height; a landscape screen gets the 4:3 landscape window.
        {"landscape desktop", kWide, {336, 52, 1248, 936, false}},
        // A portrait screen gets the 9:16 phone shape, as tall as 90% of it allows.
        {"portrait screen", kTall, {54, 96, 972, 1728, false}},
        // A narrow landscape screen: the width gives out first.
        {"narrow", {0, 0, 1000, 900}, {50, 112, 900, 675, false}},
        // A tiny screen gets what it has.
        {"tiny", {0, 0, 200, 150}, {0, 0, 200, 150, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseWindowPlace({c.screen}, std::nullopt), c.expected);
    }
}

TEST(WindowPlaceTest, TheKeptPlaceComesBackWhileItCanBeReached)
{
    struct Case
    {
        const char* name;
        std::vector<ScreenArea> screens;
        WindowPlace kept;
        WindowPlace expected;
    };
    const Case cases[] = {
        {"as it was", {kWide}, {100, 80, 700, 900, false}, {100, 80, 700, 900, false}},
        {"maximised stays maximised", {kWide}, {100, 80, 700, 900, true}, {100, 80, 700, 900, true}},
        {"on the second screen", {kWide, kRight}, {2000, 100, 900, 1600, false}, {2000, 100, 900, 1600, false}},
        // The second screen is gone: the window comes back fitted to the first, still maximised.
        {"its screen is gone", {kWide}, {2000, 100, 900, 1600, true}, {336, 52, 1248, 936, true}},
        // Half off the screen's edge: moved fully onto it.
        {"hanging off the edge", {kWide}, {1500, 500, 800, 800, false}, {1120, 240, 800, 800, false}},
        // Larger than its screen now (a smaller monitor): shrunk to it.
        {"larger than the screen", {kWide}, {0, 0, 2500, 1400, false}, {0, 0, 1920, 1040, false}},
        // Title bar above the top of every screen: unreachable, fitted again.
        {"title bar out of reach", {kWide}, {100, -600, 700, 500, false}, {336, 52, 1248, 936, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseWindowPlace(c.screens, c.kept), c.expected);
    }
}

TEST(WindowPlaceTest, TextRoundTripsAndDamagedTextIsNothing)
{
    const WindowPlace place{-40, 25, 1248, 936, true};
    EXPECT_EQ(place.ToText(), "-40,25,1248,936,1");
    EXPECT_EQ(WindowPlace::FromText(place.ToText()), place);
    for (const std::string bad : {"", "1,2,3,4", "1,2,3,4,5", "1,2,0,4,0", "1,2,3,-4,0", "a,b,c,d,e", "1,2,3,4,0,",
                                  "1,2,3,4,0 ", "1,,3,4,0"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(WindowPlace::FromText(bad), std::nullopt);
    }
}

} // namespace
