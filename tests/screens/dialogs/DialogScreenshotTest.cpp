// Renders the common dialogs and tips to PNG in English and Chinese, and every dialog card in
// every theme upright and wide, for people to look at; checks a dialog's buttons and card in the
// file, and that every card stands off the dimmed page. The files go under the build folder.

#include "tests/screens/DialogScene.hpp"
#include "tests/screens/LabelContrast.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiScene.hpp"
#include "host/desktop/AdOverlay.hpp"
#include "screens/dialogs/CommonDialog.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "screens/dialogs/HotUpdateDialog.hpp"
#include "screens/dialogs/MainPackageUpdateDialog.hpp"
#include "screens/dialogs/QRCodeDialog.hpp"
#include "screens/dialogs/ReviewDialog.hpp"
#include "screens/dialogs/WaitTip.hpp"
#include "screens/dialogs/WelcomDialog.hpp"
#include "screens/hall/DifficultySelectDialog.hpp"
#include "screens/hall/RegisterHallComponents.hpp"
#include "tests/support/Pixels.hpp"
#include "tests/support/QrRead.hpp"

#include "play/ThemeManager.hpp"
#include "play/ThemePainter.hpp"

#include <filesystem>

namespace dialogs_test {
namespace {

// One picture to render, used as the test's parameter. It is filled by position, so the field
// order matters to the lists below, and the defaults let an entry give just a screen and a
// language.
struct Shot
{
    // Compared with the names in CardOf and in the test's chain of branches, and also part of the
    // file and test names. A new screen needs a branch in the test, and one in CardOf if it sits
    // on a card; a name that matches no branch would picture the bare page.
    const char* screen;
    fw::LanguageEnum language;
    int width = 1080;
    int height = 1920;
    int theme = 0; // index of the stored theme
};

// Given to the QR dialog and compared with what the scan reads back, so both sides must use this
// constant.
constexpr const char* kQrLink = "https://accounts.example.com/user/my.html?data=%7B%22appid%22%3A%22a1%22%7D";

// The index is not checked, so it must lie within Theme::Defaults(). The name ends up in test
// names, where GoogleTest accepts letters, digits and underscores.
std::string ThemeName(int index) { return game::Theme::Defaults()[static_cast<std::size_t>(index)].name; }

// The card of each dialog that sits on one.
const char* CardOf(const std::string& screen)
{
    // These four screens are different texts in the same dialog, so they share one path.
    if (screen == "Confirm" || screen == "Alert" || screen == "AlertWide" || screen == "RichText") {
        return "*/CommonDialog/Card";
    }
    if (screen == "Welcome") {
        return "*/WelcomDialog/Card";
    }
    if (screen == "Review") {
        return "*/ReviewDialog/Card";
    }
    if (screen == "QRCode") {
        return "*/QRCodeDialog/Card";
    }
    if (screen == "MainPackageUpdate") {
        return "*/MainPackageUpdateDialog/Card";
    }
    if (screen == "HotUpdate") {
        return "*/HotUpdateDialog/Card";
    }
    if (screen == "Picker") {
        return "*/DifficultySelectDialog/Card";
    }
    if (screen == "Break") {
        return "*/DesktopAdOverlay/Card";
    }
    // Tip and Wait end here, as they have no card; the test then skips the card checks.
    return nullptr;
}

class DialogScreenshotTest : public DialogScene, public ::testing::WithParamInterface<Shot>
{
};

TEST_P(DialogScreenshotTest, RendersTheScreen)
{
    const Shot shot = GetParam();
    // The same size goes to the screen and to the backend, so that bounds taken from the layout
    // can be used as pixel positions in the picture.
    engine::Screen::SetSize(shot.width, shot.height);
    UseLanguage(shot.language);
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen,
                                                 {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    // Refers to the backend declared above it, and so has to be destroyed first, which the order
    // of declaration ensures. It stays alive until the end of the test so that the frames below
    // are drawn.
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    // Stored before the ThemeManager is created, so that the manager finds the shot's theme as the
    // selected one. The same index picks the palette that the pixels are compared with.
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shot.theme);
    engine::GameObject::Create("ThemeManager").AddComponent<game::ThemeManager>();
    Frames(2);
    // The page must lie under the dialog: the corner and edge checks below expect its colour,
    // dimmed by the backdrop.
    CoverWithPage();
    // Any language but zh, zht included, gets the English sentences written here. The one zht shot
    // is the QR code, which uses none of them.
    const bool zh = shot.language == fw::LanguageEnum::zh;
    const std::string screen = shot.screen;
    if (screen == "Confirm") {
        game::CommonDialog::Confirm(zh ? "重置统计" : "Reset statistics",
                                    zh ? "所有难度的记录都会被清除，且无法恢复。" : "All records of every difficulty will be cleared. This cannot be undone.",
                                    nullptr, nullptr);
    } else if (screen == "Alert" || screen == "AlertWide") {
        game::CommonDialog::Alert(zh ? "提示" : "Notice", zh ? "网络不可用，请稍后再试。" : "The network is not available. Please try again later.",
                                  nullptr);
    } else if (screen == "Tip") {
        game::CommonTip::Show(zh ? "提示次数已用完" : "No hints left");
    } else if (screen == "Wait") {
        game::WaitTip::Show();
    } else if (screen == "Welcome") {
        game::WelcomDialog::Show();
    } else if (screen == "Review") {
        game::ReviewDialog::Show();
    } else if (screen == "QRCode") {
        ASSERT_NE(game::QRCodeDialog::Show(kQrLink), nullptr);
    } else if (screen == "MainPackageUpdate") {
        ASSERT_NE(game::MainPackageUpdateDialog::Show(10300), nullptr);
    } else if (screen == "HotUpdate") {
        ASSERT_NE(game::HotUpdateDialog::Show(), nullptr);
    } else if (screen == "RichText") {
        // Bold spans inside a regular line, in Latin and CJK: one baseline, no overlap.
        game::CommonDialog::Alert(zh ? "提示" : "Notice",
                                  zh ? "今天的最佳时间是 <b>04:12</b>，难度<b>困难</b>。"
                                     : "Your best time today is <b>04:12</b> on <b>Hard</b>, 3 <b>hints</b> left.",
                                  nullptr);
    } else if (screen == "Picker") {
        game::RegisterHallComponents();
        game::DifficultySelectDialog::Show(false);
    } else if (screen == "Break") {
        // The desktop's reward break, on the game's dialog look.
        desktop::AdOverlay::Open({"Take a short break", "Close", 30}, [](bool) {});
    }
    // 72 frames are 1.2 s. The wait starts to show after 1 s and needs about 0.1 s to fade in,
    // while the tip starts to fade out a little before 1.5 s, so both are fully visible now. A
    // longer or shorter run would have to stay in that gap.
    Frames(72); // past the pop-in and the wait's reveal, within the tip's hold

    // The default size and theme 0 add nothing to the file name. A Confirm shot in theme 2 at
    // 1536x2048 gets the theme's name and "-1536x2048" after the language, so shots of one screen
    // do not overwrite each other.
    const std::string size = shot.width == 1080 && shot.height == 1920
                                 ? std::string()
                                 : "-" + std::to_string(shot.width) + "x" + std::to_string(shot.height);
    const std::string theme = shot.theme == 0 ? std::string() : "-" + ThemeName(shot.theme);
    const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                      (screen + "-" + fw::ToString(shot.language) + theme + size + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    // The checks read the saved file back, not the frame in memory, so they cover what a person
    // will open.
    const auto picture = engine::render::Picture::Load(file);
    // The dialogs are authored in the light palette and drawn in the chosen theme.
    const game::Theme palette = game::Theme::Defaults()[static_cast<std::size_t>(shot.theme)];
    ASSERT_NE(picture, nullptr);
    // A picture of another width would make the pixel positions below meaningless, so the test
    // stops here.
    ASSERT_EQ(picture->width(), shot.width);
    if (screen == "Confirm" || screen == "Alert" || screen == "AlertWide") {
        // The card is white and the confirming button carries the accent, its label in white.
        const char* card = "*/CommonDialog/Card";
        const char* confirm = "*/CommonDialog/Card/Buttons/Confirm/Btn";
        ASSERT_NE(Find(card), nullptr);
        ASSERT_NE(Find(confirm), nullptr);
        const engine::Rect cardBounds = engine::RectTransform::Of(*Find(card)).ScreenBounds();
        const engine::Rect button = engine::RectTransform::Of(*Find(confirm)).ScreenBounds();
        // Samples a point 32 pixels in from the card's corner. It has to be bare card, so content
        // that moves into that corner makes the check fail.
        EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(cardBounds.x + 32), static_cast<int>(cardBounds.y + 32),
                                   palette.cardColor));
        // 16 pixels in from the left side at half height, where the button's fill must show and
        // not its label.
        EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(button.x + 16), static_cast<int>(button.y + button.height / 2),
                                   palette.buttonColor));
        // Where the glyphs fall depends on the text and font, so the label's colour need only turn
        // up somewhere in the button.
        EXPECT_TRUE(tests::AreaHas(*picture, button, palette.onAccentColor)) << "the button's label";
    }
    if (screen == "MainPackageUpdate" || screen == "HotUpdate") {
        // A white card whose main button carries the accent with its label in white.
        const std::string card = "*/" + screen + "Dialog/Card";
        const std::string main = card + (screen == "HotUpdate" ? "/OKBtn" : "/UpdateBtn");
        ASSERT_NE(Find(card), nullptr);
        ASSERT_NE(Find(main), nullptr);
        const engine::Rect cardBounds = engine::RectTransform::Of(*Find(card)).ScreenBounds();
        const engine::Rect button = engine::RectTransform::Of(*Find(main)).ScreenBounds();
        EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(cardBounds.x + 32), static_cast<int>(cardBounds.y + 32),
                                   palette.cardColor));
        EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(button.x + 16), static_cast<int>(button.y + button.height / 2),
                                   palette.buttonColor));
        EXPECT_TRUE(tests::AreaHas(*picture, button, palette.onAccentColor)) << "the button's label";
    }
    if (const char* cardPath = CardOf(screen)) {
        // Every card stands off the page its backdrop dims, in every theme (a black card on a
        // page dimmed to black needs its outline), centred and inside the window.
        engine::GameObject* card = Find(cardPath);
        ASSERT_NE(card, nullptr) << cardPath;
        const engine::Rect bounds = engine::RectTransform::Of(*card).ScreenBounds();
        EXPECT_TRUE(tests::RimStandsOff(*picture, bounds));
        EXPECT_TRUE(tests::CardSitsInTheWindow(bounds, shot.width, shot.height));
        // Comparing with an empty list, not testing for emptiness, makes a failure print the
        // labels that are too faint.
        EXPECT_EQ(screens_test::LowContrastLabels(*card), std::vector<std::string>{});
        // The whole window is the page dimmed once, the bars beside a wide window's play area too.
        const engine::Color dimmed =
            engine::Color::Lerp(palette.pageColor, palette.backdropColor.WithAlpha(1), palette.backdropColor.a);
        // The backdrop's alpha is used as the blend weight, and WithAlpha(1) keeps the result
        // opaque. A page channel of 0.8 under a black backdrop of alpha 0.5 should come out as
        // 0.4. A backdrop drawn twice would give 0.2 and fail.
        EXPECT_TRUE(tests::PixelIs(*picture, 3, 3, dimmed, 4)) << "the window's corner";
        // For a 1920x1080 shot this is the point (1916, 540), beside the play area, which a
        // backdrop limited to that area would leave undimmed.
        EXPECT_TRUE(tests::PixelIs(*picture, shot.width - 4, shot.height / 2, dimmed, 4)) << "the window's right edge";
    }
    // Without the zbar reader on the machine the scan is skipped and the other checks still count.
    if (screen == "QRCode" && tests::HasZbar()) {
        // Whatever the theme paints around it, the code itself must scan as the link.
        EXPECT_EQ(tests::ReadQrCodes(file), kQrLink);
    }
    // Kept apart from the block shared with the alerts, because an alert hides its cancel button
    // and has nothing to sample there.
    if (screen == "Confirm") {
        engine::GameObject* cancelButton = Find("*/CommonDialog/Card/Buttons/Cancel/Btn");
        ASSERT_NE(cancelButton, nullptr);
        const engine::Rect cancel = engine::RectTransform::Of(*cancelButton).ScreenBounds();
        EXPECT_TRUE(tests::PixelIs(*picture, static_cast<int>(cancel.x + 16), static_cast<int>(cancel.y + cancel.height / 2),
                                   palette.accentSoftColor));
        EXPECT_TRUE(tests::AreaHas(*picture, cancel, palette.accentTextColor)) << "the cancel label";
    }
}

// A hand-picked list for what the theme sweep below leaves out: Chinese texts, the screens without
// a card, bold spans, and tablet or tall phone sizes. Shot{"Tip", fw::LanguageEnum::en} stands for
// 1080x1920 in theme 0.
INSTANTIATE_TEST_SUITE_P(Shots, DialogScreenshotTest,
                         ::testing::Values(Shot{"Confirm", fw::LanguageEnum::zh}, Shot{"Alert", fw::LanguageEnum::zh},
                                           Shot{"Tip", fw::LanguageEnum::en}, Shot{"Tip", fw::LanguageEnum::zh},
                                           Shot{"Wait", fw::LanguageEnum::en}, Shot{"Wait", fw::LanguageEnum::zh},
                                           Shot{"Welcome", fw::LanguageEnum::zh}, Shot{"Review", fw::LanguageEnum::zh},
                                           Shot{"RichText", fw::LanguageEnum::en}, Shot{"RichText", fw::LanguageEnum::zh},
                                           Shot{"RichText", fw::LanguageEnum::en, 1920, 1080, 4},
                                           Shot{"Tip", fw::LanguageEnum::en, 1080, 1920, 1},
                                           Shot{"Wait", fw::LanguageEnum::en, 1080, 1920, 1},
                                           Shot{"Welcome", fw::LanguageEnum::en, 1536, 2048, 1},
                                           Shot{"Welcome", fw::LanguageEnum::en, 1080, 2400, 4},
                                           Shot{"Confirm", fw::LanguageEnum::zh, 1536, 2048, 2},
                                           Shot{"Confirm", fw::LanguageEnum::en, 1536, 2048, 4},
                                           Shot{"Review", fw::LanguageEnum::en, 1536, 2048, 3},
                                           Shot{"Picker", fw::LanguageEnum::en, 1536, 2048, 4},
                                           Shot{"Break", fw::LanguageEnum::en, 1080, 2400, 1},
                                           Shot{"Tip", fw::LanguageEnum::en, 1080, 1920, 2},
                                           Shot{"QRCode", fw::LanguageEnum::zh},
                                           Shot{"QRCode", fw::LanguageEnum::zht, 1536, 2048, 2}),
                         [](const auto& p) {
                             // GoogleTest needs names that are unique within the suite. The
                             // language has to be included because Tip, Wait and RichText appear
                             // in both English and Chinese with the same size and theme.
                             return std::string(p.param.screen) + "_" + fw::ToString(p.param.language) + "_" +
                                    ThemeName(p.param.theme) + "_" + std::to_string(p.param.width) + "x" +
                                    std::to_string(p.param.height);
                         });

// Every dialog card in every theme, upright and wide.
std::vector<Shot> ThemeShots()
{
    std::vector<Shot> shots;
    for (const char* screen : {"Confirm", "Alert", "Welcome", "Review", "QRCode", "MainPackageUpdate", "HotUpdate", "Picker",
                               "Break"}) {
        // The count comes from the theme list, so an added theme is pictured without a change
        // here. Nine screens in two sizes make 18 shots per theme, or 90 for five themes.
        for (int theme = 0; theme < static_cast<int>(game::Theme::Defaults().size()); ++theme) {
            shots.push_back(Shot{screen, fw::LanguageEnum::en, 1080, 1920, theme});
            shots.push_back(Shot{screen, fw::LanguageEnum::en, 1920, 1080, theme});
        }
    }
    return shots;
}

// The language is left out of these names because the whole sweep is in English. A second language
// would produce duplicate names unless it were added here.
INSTANTIATE_TEST_SUITE_P(ThemeShots, DialogScreenshotTest, ::testing::ValuesIn(ThemeShots()), [](const auto& p) {
    return std::string(p.param.screen) + "_" + ThemeName(p.param.theme) + "_" + std::to_string(p.param.width) + "x" +
           std::to_string(p.param.height);
});

} // namespace
} // namespace dialogs_test
