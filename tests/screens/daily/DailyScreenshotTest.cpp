// Renders the daily panel to PNG for people to look at: the current month (days won, a day
// begun, days still locked) and a finished month with its cup, in English and Chinese, in every
// theme, portrait and landscape. The files go under the build folder.

#include "tests/screens/HallTestScene.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "play/LvUtil.hpp"
#include "screens/daily/DailyProgress.hpp"

namespace hall_test {
namespace {

struct Shot
{
    const char* language; // system language
    const char* tag;
    int theme;
    int width;
    int height;
};

class DailyScreenshotTest : public HallScene, public ::testing::WithParamInterface<Shot>
{
protected:
    std::string SystemLanguage() const override { return GetParam().language; }

    void Save(const std::string& what)
    {
        const Shot shot = GetParam();
        const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                          ("Daily-" + what + "-" + shot.tag + "-theme" + std::to_string(shot.theme) + "-" +
                           std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png");
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::render::SaveScreenshot(file));
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
};

TEST_P(DailyScreenshotTest, RendersTheCurrentMonthAndAFinishedMonth)
{
    const Shot shot = GetParam();
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen,
                                                 {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    engine::render::RenderSystem system(*backend,
                                        [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shot.theme);

    // March 2026 (today the 14th): a few days won, one begun; all of February won.
    for (int day : {1, 2, 3, 5, 6, 9, 10, 11}) {
        game::DailyProgress::SetFinished({2026, 3, day});
    }
    game::DataGame begun = game::LvUtil::LoadDaily({2026, 3, 12});
    int filled = 0;
    for (auto& block : begun.blocks) {
        if (block.trap && filled++ < 25) {
            block.userAnswer = block.answer;
        }
    }
    fw::PlayerPrefsAES::SetString(game::Defines::GetSaveDayGameKeyForDate({2026, 3, 12}), begun.ToJson()->ToString());
    for (int day = 1; day <= 28; ++day) {
        game::DailyProgress::SetFinished({2026, 2, day});
    }

    StartUp();
    Tap(HallObject("TabBar/Row/Daily"));
    Seconds(0.5f);
    Save("Current");
    Tap(HallObject("Layout/Daily/Column/Month/Prev"));
    Seconds(0.5f);
    Save("Finished");
}

std::vector<Shot> Shots()
{
    std::vector<Shot> shots;
    for (int theme = 0; theme < 3; ++theme) {
        for (auto [language, tag] : {std::pair{"en-US", "en"}, std::pair{"zh-CN", "zh"}}) {
            shots.push_back({language, tag, theme, 1080, 1920});
            shots.push_back({language, tag, theme, 1920, 1080});
        }
    }
    // The colour-safe and high-contrast themes, once each.
    shots.push_back({"en-US", "en", 3, 1080, 1920});
    shots.push_back({"en-US", "en", 4, 1920, 1080});
    return shots;
}

INSTANTIATE_TEST_SUITE_P(Shots, DailyScreenshotTest, ::testing::ValuesIn(Shots()),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             return std::string(param.param.tag) + "_theme" + std::to_string(param.param.theme) +
                                    "_" + std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

} // namespace
} // namespace hall_test
