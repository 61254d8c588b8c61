/*
 * Checks how the play area is fitted into windows of different shapes, and where the bars, a
 * dialog, the safe area and a full-screen panel land around it. The tests set the engine's global
 * screen size, let frames run, then read rectangles back from the shared ScreenFit instance. Sizes
 * of the area and bars are in canvas units, while ScreenBounds gives window pixels.
 */
#include "screens/effects/ScreenFit.hpp"

#include "tests/screens/DialogScene.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/effects/FullScreen.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <cmath>

namespace dialogs_test {
namespace {

class ScreenFitTest : public DialogScene
{
protected:
    game::ScreenFit& Fit() { return *game::ScreenFit::Ins; }
    // Runs two frames after the size change so that the layout has followed before a test measures
    // it.
    void Resize(int w, int h)
    {
        engine::Screen::SetSize(w, h);
        Frames(2);
    }
    engine::Vector2 Area() { return Fit().GameArea->size(); }
    static bool Shown(const engine::Handle<engine::RectTransform>& edge) { return edge->Owner()->activeSelf(); }
};

TEST_F(ScreenFitTest, KeepsThePlayAreaWithinItsAspectRange)
{
    struct Case
    {
        int w, h;
        float areaW, areaH;
        bool topBottom, sides;
        float bar; // the bars' thickness in canvas units
    };
    // The canvas is at least 1080 x 1920 units. At 1920 x 1080 it is 3413.3 wide, so a 1440 play
    // area leaves 986.7 on each side, rounded up to 987. At 1080 x 2400 the area stops at 2338.56
    // high and each bar is 30.72, rounded up to 31.
    const Case cases[] = {
        {1080, 1920, 1080, 1920, false, false, 0},
        {720, 1280, 1080, 1920, false, false, 0},
        {1080, 2400, 1080, 1080 * 2436.0f / 1125, true, false, std::ceil((2400 - 1080 * 2436.0f / 1125) / 2)},
        // 2340 / 1080 = 2.1667 is just past 2436 / 1125 = 2.1653: thin bars.
        {1080, 2340, 1080, 1080 * 2436.0f / 1125, true, false, std::ceil((2340 - 1080 * 2436.0f / 1125) / 2)},
        {1536, 2048, 1440, 1920, false, false, 0},    // 4:3 exactly: no side bars
        {1920, 1080, 1440, 1920, false, true, std::ceil((1920 * 1920 / 1080.0f - 1440) / 2)},
        {1200, 1920, 1200, 1920, false, false, 0},    // wider than the reference, not beyond 4:3
    };
    ASSERT_NE(game::ScreenFit::Ins, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        Resize(c.w, c.h);
        const Case& want = c;
        EXPECT_NEAR(Area().x, want.areaW, 0.5f);
        EXPECT_NEAR(Area().y, want.areaH, 0.5f);
        EXPECT_EQ(Shown(Fit().TopEdge), want.topBottom);
        EXPECT_EQ(Shown(Fit().BottomEdge), want.topBottom);
        EXPECT_EQ(Shown(Fit().LeftEdge), want.sides);
        EXPECT_EQ(Shown(Fit().RightEdge), want.sides);
        if (want.topBottom) {
            // Tighter than the area's 0.5 because the thickness is rounded up: 30.72 would fail
            // against 31.
            EXPECT_NEAR(Fit().TopEdge->size().y, want.bar, 0.01f);
        }
        if (want.sides) {
            EXPECT_NEAR(Fit().LeftEdge->size().x, want.bar, 0.01f);
        }
    }
}

TEST_F(ScreenFitTest, ScreensSitOverThePlayAreaOnAWideScreen)
{
    Resize(1920, 1080);
    game::CommonDialog::Alert("Wide", "Screen", nullptr);
    Frames(3);
    auto* group = menu->TopGroup();
    ASSERT_NE(group, nullptr);
    const engine::Rect screen = engine::RectTransform::Of(*group->Items[1].Instance).ScreenBounds();
    // The play area is 1440 x 1920 canvas units at 1080 / 1920 pixels per unit, centred.
    EXPECT_NEAR(screen.width, 810, 1);
    EXPECT_NEAR(screen.height, 1080, 1);
    EXPECT_NEAR(screen.x, (1920 - 810) / 2.0f, 1);
    // The bars take the touches beside it.
    const engine::Rect bar = Fit().LeftEdge->ScreenBounds();
    // The bar is 987 units, about 555.2 px, against a gap of 555 px, so the edges meet only
    // approximately.
    EXPECT_NEAR(bar.x + bar.width, screen.x, 2);
}

TEST_F(ScreenFitTest, SafeAreaAndFullScreenFlags)
{
    Resize(1080, 2400);
    // A notch of 120 px at the top: the safe area ends below it.
    engine::Screen::SetSafeArea({0, 0, 1080, 2280});
    // The window size has not changed, so the remembered size is cleared before the fit is run
    // again by hand.
    game::ScreenFit::Ins->lastSize = {};
    game::ScreenFit::Ins->Resize();
    const engine::Rect safe = Fit().SafeArea->ScreenBounds();
    const engine::Rect area = Fit().GameArea->ScreenBounds();
    EXPECT_NEAR(safe.y, 120, 1);
    // Both end at about 2369 px: the safe area runs to the window's bottom, but the play area
    // stops 30.72 px above it.
    EXPECT_NEAR(safe.y + safe.height, area.y + area.height, 1);

    auto& object = engine::GameObject::Create("Panel", &menu->gameObject());
    auto& full = object.AddComponent<game::FullScreen>();
    full.ExtendToTop = false;
    ASSERT_TRUE(full.Fit());
    const engine::Rect panel = engine::RectTransform::Of(object).ScreenBounds();
    EXPECT_NEAR(panel.y, 120, 1) << "stops at the safe area at the top";
    EXPECT_NEAR(panel.y + panel.height, area.y + area.height, 1) << "reaches the play area's bottom";
}

TEST_F(ScreenFitTest, ATallLimitBelowTheWideLimitIsAnError)
{
    tests::ExpectLogError claim("ScreenFit: Tall rate < Wide rate!");
    engine::LogCapture log;
    // Works on a copy so that the shared instance keeps its limits. The rates are height over
    // width, here 1 for Tall and 2 for Wide.
    game::ScreenFit copy = Fit();
    copy.Tall = {1, 1};
    copy.Wide = {1, 2};
    EXPECT_FALSE(copy.Check());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ScreenFit: Tall rate < Wide rate!"));
}

} // namespace
} // namespace dialogs_test
