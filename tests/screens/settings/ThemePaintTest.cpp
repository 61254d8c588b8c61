// Every screen follows the chosen theme: nothing authored in the light palette stays light
// under the dark theme, and a change of theme recolours what is on the screen at once.

#include "tests/screens/HallTestScene.hpp"
#include "engine/ui/Graphic.hpp"
#include "play/ThemePainter.hpp"

namespace hall_test {
namespace {

class ThemePaintTest : public HallScene
{
protected:
    /// Graphics under the menu module still in a light-palette colour the theme would change.
    std::vector<std::string> Unpainted(const game::Theme& theme)
    {
        std::vector<std::string> stale;
        for (engine::Graphic* g : Menu()->gameObject().GetComponentsInChildren<engine::Graphic>(false)) {
            const engine::Color c = g->color();
            const bool isText = dynamic_cast<engine::Text*>(g) != nullptr;
            if (c.a > 0 && game::ThemePainter::RoleOf(c, isText) &&
                !(game::ThemePainter::Translate(c, isText, theme) == c)) {
                stale.push_back(g->gameObject().Path() + " " + c.ToHex());
            }
        }
        return stale;
    }
};

TEST_F(ThemePaintTest, TheDarkThemeLeavesNothingLightOnTheHallAndItsDialogs)
{
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), 1);
    StartUp();
    const game::Theme dark = game::Theme::Defaults()[1];
    EXPECT_EQ(Unpainted(dark), std::vector<std::string>{});
    for (const char* tab : {"TabBar/Row/Statis", "TabBar/Row/Daily", "TabBar/Row/Home"}) {
        SCOPED_TRACE(tab);
        Tap(HallObject(tab));
        Seconds(0.5f);
        EXPECT_EQ(Unpainted(dark), std::vector<std::string>{});
    }
    Tap(HallObject("Layout/Home/Column/NewGameBtn"));
    Seconds(0.5f);
    EXPECT_EQ(Unpainted(dark), std::vector<std::string>{}) << "the picker and its backdrop";
}

TEST_F(ThemePaintTest, ChoosingAThemeRecoloursTheOpenScreensAtOnce)
{
    StartUp();
    Tap(HallObject("Layout/Home/Column/NewGameBtn"));
    Seconds(0.5f);
    auto* page = Hall()->gameObject().GetComponent<engine::Graphic>();
    ASSERT_NE(page, nullptr);
    const auto themes = game::Theme::Defaults();
    for (int index : {1, 2, 0}) {
        SCOPED_TRACE(themes[static_cast<std::size_t>(index)].name);
        game::ThemeManager::intance->Select(index);
        EXPECT_EQ(page->color().ToHex(), themes[static_cast<std::size_t>(index)].pageColor.ToHex());
        EXPECT_EQ(Unpainted(themes[static_cast<std::size_t>(index)]), std::vector<std::string>{});
    }
}

} // namespace
} // namespace hall_test
