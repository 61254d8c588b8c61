/*
 * Checks the text size setting and what it does to the screens. One test follows a click on the
 * largest size into the stored value, the global text scale and the look of the buttons. The other
 * draws the hall, the settings and the game at scales 1.0 and 1.3 and compares each label's drawn
 * size with its rect. The scale is static state shared by all labels, so the comparison sets it
 * back to 1.0 when done.
 */
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "play/GameBoard.hpp"
#include "play/Setting.hpp"
#include "tests/screens/settings/SettingsSceneFixture.hpp"

#include <map>

namespace settings_test {
namespace {

// Width and height of the drawn text, both zero for a label without runs.
struct Extent
{
    float width = 0;
    float height = 0;
};

// The size of what a label draws now, from its laid-out runs.
Extent Drawn(const engine::Text& text)
{
    const auto runs = text.LayoutRuns();
    if (runs.empty()) {
        return {};
    }
    // The y axis points up, so a run reaches from top down to top - height. Runs at x 0 with width
    // 30 and x 10 with width 50 give a width of 60.
    float left = runs[0].x, right = left, top = runs[0].top, bottom = top;
    for (const auto& run : runs) {
        left = std::min(left, run.x);
        right = std::max(right, run.x + run.width);
        top = std::max(top, run.top);
        bottom = std::min(bottom, run.top - run.height);
    }
    return {right - left, top - bottom};
}

class TextSizeTest : public SettingsScene
{
protected:
    // Every active label under `root`, by its object's address.
    static std::map<const engine::Text*, Extent> Labels(engine::GameObject& root)
    {
        std::map<const engine::Text*, Extent> out;
        for (const engine::Text* text : root.GetComponentsInChildren<engine::Text>(false)) {
            out[text] = Drawn(*text);
        }
        return out;
    }

    // At 130 % no label draws beyond its rect unless it already did at the authored size, and
    // some labels (the board's digits at least) do grow.
    void ExpectLayoutHolds(engine::GameObject& root, const char* screen)
    {
        SCOPED_TRACE(screen);
        engine::Text::SetScale(1.0f);
        Frames(2);
        const auto normal = Labels(root);
        engine::Text::SetScale(1.3f);
        Frames(2);
        int grown = 0;
        for (const auto& [text, extent] : Labels(root)) {
            // A label that is new since the first pass has nothing to be compared with, and an
            // empty one draws nothing.
            const auto before = normal.find(text);
            if (before == normal.end() || text->text().empty()) {
                continue;
            }
            const auto rect = engine::RectTransform::Of(text->gameObject()).rect();
            SCOPED_TRACE(text->gameObject().Name() + " \"" + text->text() + "\"");
            // The larger of rect and old size is the limit, plus one unit for rounding: a label
            // 120 wide in a rect of 100 may reach 121.
            EXPECT_LE(extent.width, std::max(std::abs(rect.width), before->second.width) + 1.0f);
            EXPECT_LE(extent.height, std::max(std::abs(rect.height), before->second.height) + 1.0f);
            EXPECT_GE(extent.height + 0.5f, before->second.height) << "never smaller than authored";
            // Growth counts from 15 % up: a height of 40 has to pass 46, where the full scale
            // would give 52.
            grown += extent.height > before->second.height * 1.15f ? 1 : 0;
        }
        EXPECT_GT(grown, 0) << "nothing grew";
        engine::Text::SetScale(1.0f);
    }
};

TEST_F(TextSizeTest, TheSettingIsStoredAppliedAtOnceAndShownByShape)
{
    OpenHall();
    OpenSettingsFromHall();
    game::SettingsBoard& board = *Settings();
    ASSERT_EQ(board.textSizeButtons.size(), 3u);
    // The chosen size is the button without an outline; the others carry one.
    EXPECT_FLOAT_EQ(board.textSizeButtons[0]->outlineWidth(), 0.0f) << "100 % is the default";
    Click("*/SettingsBoard/Column/Theme/TextSize/Size2");
    Frames(1);
    EXPECT_EQ(game::Setting::TextSize(), 130);
    EXPECT_EQ(PlainInt("TextSize"), 130);
    EXPECT_FLOAT_EQ(engine::Text::Scale(), 1.3f);
    EXPECT_GT(board.textSizeButtons[0]->outlineWidth(), 0.0f);
    EXPECT_FLOAT_EQ(board.textSizeButtons[2]->outlineWidth(), 0.0f);
    // An impossible stored size reads as the normal one.
    engine::Prefs::Current().SetInt("TextSize", 500);
    // The getter checks the range on reading, so no click is needed for the fallback.
    EXPECT_EQ(game::Setting::TextSize(), 100);
}

TEST_F(TextSizeTest, LayoutsHoldAtTheLargestSize)
{
    ExpectLayoutHolds(OpenHall().gameObject(), "hall");
    OpenSettingsFromHall();
    ExpectLayoutHolds(*TopObject(""), "settings");
    Click("*/SettingsBoard/Column/Top/Back");
    Seconds(0.3f);
    StartGame();
    ExpectLayoutHolds(game::GameBoard::Ins->gameObject(), "game");
}

} // namespace
} // namespace settings_test
