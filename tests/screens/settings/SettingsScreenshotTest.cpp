// Renders the settings screen, the language picker with its confirmation, the three tutorial
// pages and a toast in every theme on a phone, a tablet and a desktop, for people to look at.
// The files go under the build folder.

#include "tests/screens/settings/SettingsSceneFixture.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "play/PlayHooks.hpp"

namespace settings_test {
namespace {

// One test run: an index into Theme::Defaults() and the size of the offscreen picture.
struct Shot
{
    int theme;
    int width;
    int height;
};

// The index is not range checked, so a Shot has to name a theme that Defaults() holds.
std::string ThemeName(int index) { return game::Theme::Defaults()[static_cast<std::size_t>(index)].name; }

class SettingsScreenshotTest : public SettingsScene, public ::testing::WithParamInterface<Shot>
{
protected:
    // Page, theme and size all go into the file name, so the parameter sets do not overwrite each
    // other's pictures. A failed ASSERT here leaves just this method; the test walks on to the
    // next page.
    void Save(const std::string& what)
    {
        const Shot shot = GetParam();
        const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                          (what + "-" + ThemeName(shot.theme) + "-" + std::to_string(shot.width) + "x" +
                           std::to_string(shot.height) + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::render::SaveScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
};

TEST_P(SettingsScreenshotTest, RendersSettingsLanguageTutorialAndToast)
{
    const Shot shot = GetParam();
    // Declared before the render system that is built on it, so it is destroyed after that system.
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    // Stored before OpenHall, so the scene comes up with this theme already chosen.
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shot.theme);

    OpenHall();
    OpenSettingsFromHall();
    Save("Settings");
    Click("*/SettingsBoard/Column/Links/LanguageBtn");
    Seconds(0.5f);
    Save("Language");
    // Picking a language brings up a confirmation. The walk answers Cancel below, so the picker is
    // still open for its Back button.
    Click("*/LanguageSwitchBoard/Column/List/zht");
    Seconds(0.5f);
    Save("LanguageConfirm");
    Click("*/CommonDialog/Card/Buttons/Cancel/Btn");
    Seconds(0.3f);
    Click("*/LanguageSwitchBoard/Column/Top/Back");
    Seconds(0.3f);
    Click("*/SettingsBoard/Column/Links/TutorialBtn");
    Seconds(0.5f);
    Save("Tutorial1");
    Click("*/TutorialBoard/Column/PageNext");
    Seconds(0.2f);
    Save("Tutorial2");
    Click("*/TutorialBoard/Column/PageNext");
    Seconds(0.2f);
    Save("Tutorial3");
    // The third tutorial page is still open, so the toast is pictured over it.
    game::PlayHooks::Tip("Notes are on");
    Seconds(0.5f);
    Save("Toast");
}

// Themes 0 to 2 are drawn at all three sizes; themes 3 and 4 get one size each, which makes eleven
// runs.
INSTANTIATE_TEST_SUITE_P(Shots, SettingsScreenshotTest,
                         ::testing::Values(Shot{0, 1080, 1920}, Shot{1, 1080, 1920}, Shot{2, 1080, 1920},
                                           Shot{0, 1536, 2048}, Shot{1, 1536, 2048}, Shot{2, 1536, 2048},
                                           Shot{0, 1920, 1080}, Shot{1, 1920, 1080}, Shot{2, 1920, 1080},
                                           Shot{3, 1080, 1920}, Shot{4, 1920, 1080}),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             // gtest accepts letters, digits and underscores in these names, which
                             // limits what a theme may be called.
                             return ThemeName(param.param.theme) + "_" + std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

} // namespace
} // namespace settings_test
