// Renders the account screen's views to PNG for people to look at, in every theme and at phone,
// tablet and TV shapes; the password-reset view's QR code must scan as the reset link.

#include "engine/render/Backend.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/UiScene.hpp"
#include "play/ThemeManager.hpp"
#include "screens/login/TavoPassUI.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "tests/screens/DialogScene.hpp"
#include "tests/screens/LabelContrast.hpp"
#include "tests/services/login/MemoryVault.hpp"
#include "tests/support/Pixels.hpp"
#include "tests/support/QrRead.hpp"

#include <filesystem>

namespace dialogs_test {
namespace {

// Draws account views offscreen, one per Shot, saves each as a PNG and checks the result. The test
// fixes window size, language, vault and theme first, then lays a page, opens the screen over it
// and lets it settle before taking the picture. The checks combine the saved pixels with the live
// card's bounds and labels. A Shot that names just view, name and language is a 1080x1920 phone in
// theme 0 without TV mode.
struct Shot
{
    game::TavoPassUIType view;
    const char* name;
    fw::LanguageEnum language;
    int width = 1080;
    int height = 1920;
    int theme = 0;
    bool tv = false;
};

class TavoPassScreenshotTest : public DialogScene, public ::testing::WithParamInterface<Shot>
{
};

TEST_P(TavoPassScreenshotTest, RendersTheView)
{
    const Shot shot = GetParam();
    // The same size goes to the back-end below, so the card's screen bounds can be used directly
    // as pixel positions in the picture.
    engine::Screen::SetSize(shot.width, shot.height);
    UseLanguage(shot.language);
    // An empty in-memory shelf keeps the pictures independent of any keyring on the machine.
    game::TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(std::make_shared<tests::MemoryVault::Shelf>()));
    game::TavoPassLogin::SetBaseURL("https://accounts.example.com");
    auto backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {shot.width, shot.height, "shot"});
    ASSERT_NE(backend, nullptr);
    // Declared after the back-end it refers to, so it is destroyed first. It must exist before the
    // frames run, as it does the drawing.
    engine::render::RenderSystem system(*backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    // Stored before the ThemeManager is created, so the choice is already there when the component
    // starts.
    engine::Prefs::Current().SetInt(std::string(game::ThemeManager::SelectedThemeKey), shot.theme);
    engine::GameObject::Create("ThemeManager").AddComponent<game::ThemeManager>();
    game::Client::Ins()->Config->TVMode = shot.tv;
    game::Client::Ins()->Config->SupportQRCode = true;
    game::TavoPassLogin::SetUsername("calm_player");
    Frames(2);
    // Gives the card something to stand off from; the rim check below compares it with this dimmed
    // page.
    CoverWithPage();
    // The reset view is reached as a player would reach it: the screen opens on Login, gets five
    // frames to come up, and is then switched over.
    const bool reset = shot.view == game::TavoPassUIType::FindPassword;
    game::TavoPassUI::Show("app-1", nullptr, reset ? game::TavoPassUIType::Login : shot.view);
    Frames(5);
    if (reset) {
        Find("*/TavoPass")->GetComponent<game::TavoPassUI>()->ShowFindPassword();
    }
    Frames(40);

    // The theme number indexes the defaults without a range check, so a new Shot must use an
    // existing one.
    const std::string theme = game::Theme::Defaults()[static_cast<std::size_t>(shot.theme)].name;
    // View, language, theme and size all go into the name, so Shots that differ in just one of
    // them don't overwrite each other's picture.
    const auto file = std::filesystem::path(SUDOKU_BINARY_DIR_SHOTS) /
                      ("TavoPass-" + std::string(shot.name) + "-" + fw::ToString(shot.language) + "-" + theme + "-" +
                       std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    // Read back from disk, so the checks see what was really written.
    const auto picture = engine::render::Picture::Load(file);
    ASSERT_NE(picture, nullptr);
    // The card stands off the dimmed page in every theme, centred in the window.
    engine::GameObject* card = Find("*/TavoPass/Card");
    ASSERT_NE(card, nullptr);
    const engine::Rect bounds = engine::RectTransform::Of(*card).ScreenBounds();
    EXPECT_TRUE(tests::RimStandsOff(*picture, bounds));
    EXPECT_TRUE(tests::CardSitsInTheWindow(bounds, shot.width, shot.height));
    // Comparing with an empty list, not a count, makes a failure print the labels concerned.
    EXPECT_EQ(screens_test::LowContrastLabels(*card), std::vector<std::string>{});
    // Without zbar on the machine the scan is skipped and the test can still pass. The expected
    // link is the base URL set above plus the reset path.
    if (reset && tests::HasZbar()) {
        EXPECT_EQ(tests::ReadQrCodes(file), "https://accounts.example.com/ucenter/user/reset_password.html");
    }
}

using V = game::TavoPassUIType;
using L = fw::LanguageEnum;
// The password-reset Shot is in TV mode, where that view offers a QR code in place of opening a
// browser.
INSTANTIATE_TEST_SUITE_P(Shots, TavoPassScreenshotTest,
                         ::testing::Values(Shot{V::Login, "Login", L::en}, Shot{V::Login, "Login", L::zh, 1080, 1920, 1},
                                           Shot{V::Register, "Register", L::en, 1536, 2048, 2},
                                           Shot{V::BindCard, "BindCard", L::zh},
                                           Shot{V::About, "About", L::zht, 1080, 1920, 1},
                                           Shot{V::UserAgreement, "UserAgreement", L::en, 1920, 1080, 0, true},
                                           Shot{V::FindPassword, "FindPassword", L::en, 1920, 1080, 1, true},
                                           Shot{V::BindCard, "BindCardTV", L::zh, 1920, 1080, 2, true},
                                           Shot{V::Login, "Login", L::en, 1080, 1920, 4},
                                           Shot{V::Login, "Login", L::en, 1920, 1080, 4},
                                           Shot{V::Register, "Register", L::en, 1080, 1920, 3},
                                           Shot{V::About, "About", L::en, 1920, 1080, 3}),
                         [](const auto& p) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, hence no hyphens here. The theme number separates the
                             // two English phone logins (0 and 4), and the size separates the two
                             // in theme 4.
                             return std::string(p.param.name) + "_" + fw::ToString(p.param.language) + "_" +
                                    std::to_string(p.param.width) + "x" + std::to_string(p.param.height) + "_" +
                                    std::to_string(p.param.theme);
                         });

} // namespace
} // namespace dialogs_test
