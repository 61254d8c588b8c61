/*
 * Tests the desktop host mostly through the same client and native layer that the game uses. The
 * fixture registers a DesktopHost and replaces the clipboard and the URL opener with lists that
 * tests can inspect. A test writes its host configuration before StartClient when the start-up has
 * to see it. Advert tests pass in start and finish callbacks, run frames until the host answers,
 * and then check the counters, the finish object and the overlay on screen.
 */
#include "host/desktop/DesktopHost.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/host/HostException.hpp"
#include "engine/host/HostRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/json/JObject.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "engine/ui/DialogLook.hpp"
#include "host/desktop/AdOverlay.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/login/LoginModule.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/GameFixture.hpp"

#include <functional>
#include <sys/stat.h>

namespace desktop {
namespace {

class DesktopHostTest : public tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // Clearing comes before registering, so that no host registered earlier can answer in
        // place of the one under test.
        engine::HostRegistry::Current().Clear();
        bridge = DesktopHost::Register();
        // The return value reports whether the copy worked, and Share passes it on to the game.
        // This one accepts everything; a test can install one that refuses.
        bridge->SetClipboard([this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
        engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is removed while the fixture still exists.
        engine::Application::SetUrlOpener(nullptr);
        GameFixture::TearDown();
    }
    void WriteHostConfig(const std::string& text)
    {
        std::ofstream(data / HostConfig::FileName, std::ios::binary) << text;
    }
    // Starts a client and runs three frames so that the host's answer to Init can arrive. A test
    // that starts several clients destroys each one and runs a frame before it creates the next.
    game::Client& StartClient()
    {
        auto& client = game::GameClient::Create();
        client.Init(nullptr);
        Frames(3);
        return client;
    }

    // Records what the host answers to an advert's start and finish.
    struct AdAnswers
    {
        // The handlers below capture this object's address, so it has to stay alive and in place
        // for as long as the host may still answer.
        int starts = 0;
        int finishes = 0;
        fw::JObjectPtr finish;
        game::JsonHandler Start()
        {
            return [this](const fw::JObjectPtr&) { ++starts; };
        }
        game::JsonHandler Finish()
        {
            return [this](const fw::JObjectPtr& json) {
                ++finishes;
                finish = json;
            };
        }
    };

    // Converts seconds to frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
    // frame, so 2.3 seconds gives 138 even if the product comes out just below that.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // Press and release each get a frame of their own, so the event system handles them one after
    // the other at the same point.
    void Click(engine::Vector2 screenPoint)
    {
        runtime->InputState().Push({.type = engine::InputEvent::Type::PointerDown, .x = screenPoint.x, .y = screenPoint.y});
        Frames(1);
        runtime->InputState().Push({.type = engine::InputEvent::Type::PointerUp, .x = screenPoint.x, .y = screenPoint.y});
        Frames(1);
    }

    // Gives the centre in screen coordinates, the same space that Click and the input events use.
    static engine::Vector2 CentreOf(const engine::Component& component)
    {
        const engine::Rect bounds = engine::RectTransform::Of(component.gameObject()).ScreenBounds();
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }

    // Lets tests look at the break, interstitial or banner that the host is showing, and call host
    // methods by name.
    std::shared_ptr<DesktopHost> bridge;
    std::vector<std::string> clipboard;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, InitAnswersWithTheConfiguredLayers)
{
    // The Config part fills the client's settings, where share_url turns up as ShareURL, while
    // LoginData goes to the login module.
    WriteHostConfig(R"({"Config": {"SupportSNS": true, "share_url": "https://share"}, "LoginData": {"type": "desk"}})");
    auto& client = StartClient();
    ASSERT_TRUE(game::Client::IsInited());
    EXPECT_TRUE(client.Config->SupportSNS);
    EXPECT_EQ(client.Config->ShareURL, "https://share");
    // What the desktop's services do, so the game can word its tips and prompts.
    EXPECT_TRUE(client.Config->ShareCopies);
    EXPECT_TRUE(client.Config->RewardIsBreak);
    ASSERT_TRUE(client.Login->LoginData);
    EXPECT_EQ(client.Login->LoginData->Item("type")->OptString(), "desk");
}

TEST_F(DesktopHostTest, SharingIsOfferedUnlessTheConfigurationSaysNo)
{
    // Only an explicit false withdraws sharing: an empty configuration gives the same result as an
    // explicit true.
    for (const auto& [text, offered] : {std::pair{"{}", true}, std::pair{R"({"Config": {"SupportSNS": false}})", false},
                                        std::pair{R"({"Config": {"SupportSNS": true}})", true}}) {
        SCOPED_TRACE(text);
        WriteHostConfig(text);
        auto& client = StartClient();
        ASSERT_TRUE(game::Client::IsInited());
        EXPECT_EQ(client.Config->SupportSNS, offered);
        // Each pass needs a fresh start-up, so the old client is destroyed and given a frame to go
        // first.
        client.Destroy();
        Frames(1);
    }
}

TEST_F(DesktopHostTest, MissingOrBrokenConfigurationAnswersEmpty)
{
    // No text means that no file is written at all. The other cases write a file that cannot be
    // used: one is cut off, one is an array at the top level, and one has the wrong types inside.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"missing", std::nullopt},
        {"not json", "{\"Config\": "},
        {"an array", "[1]"},
        {"config not an object", R"({"Config": 5, "LoginData": "x"})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(data / HostConfig::FileName);
        if (text) {
            WriteHostConfig(*text);
        }
        engine::LogCapture log;
        auto& client = StartClient();
        EXPECT_TRUE(game::Client::IsInited());
        EXPECT_EQ(client.Config->NativeConfig->Count(), 1) << "the desktop's own share service, nothing of the file";
        EXPECT_EQ(client.Login->LoginData, nullptr);
        // A missing file is the ordinary case and stays quiet, while a file that is present but
        // unusable must be reported.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "desktop host"), text.has_value());
        client.Destroy();
        Frames(1);
    }
}

// Hostile things in place of the configuration file: none may hang or flood the start-up, which
// reaches the end with an empty configuration and one warning.
TEST_F(DesktopHostTest, OnlyARegularFileOfModestSizeIsRead)
{
    namespace fs = std::filesystem;
    const fs::path file = data / HostConfig::FileName;
    struct Case
    {
        const char* name;
        std::function<void()> make;
        const char* says;
    };
    // Each case troubles a plain read in its own way. Opening a FIFO for reading waits for a
    // writer, /dev/zero has no end, and the last file is stretched to 64 << 20 = 67,108,864 bytes.
    // The link is judged by what it points to, so it gets the same message as the FIFO.
    const std::vector<Case> cases = {
        {"a folder", [&] { fs::create_directory(file); }, "is a directory"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "is not a regular file"},
        {"64 MB", [&] {
             std::ofstream(file) << "{";
             fs::resize_file(file, std::uintmax_t{64} << 20);
         },
         "is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a folder, which remove_all also deletes. For a link it
        // removes the link and not the target.
        fs::remove_all(file);
        c.make();
        engine::LogCapture log;
        auto& client = StartClient();
        EXPECT_TRUE(game::Client::IsInited());
        EXPECT_EQ(client.Config->NativeConfig->Count(), 1) << "the desktop's own share service, nothing of the file";
        // These calls need the configuration again after the start-up, and the count below shows
        // that they add no second warning.
        EXPECT_TRUE(client.Native->IsVideoAdsReady(""));
        EXPECT_TRUE(client.Native->IsVideoAdsReady(""));
        int warnings = 0;
        for (const auto& line : log.Lines()) {
            // The condition adds 0 or 1, so only lines that are warnings and also contain this
            // case's phrase are counted.
            warnings += line.level == engine::LogLevel::Warning && line.text.find(c.says) != std::string::npos;
        }
        EXPECT_EQ(warnings, 1);
        client.Destroy();
        Frames(1);
    }
}

TEST_F(DesktopHostTest, TheConfigurationIsReadOnceAndAgainWhenItChanges)
{
    // The text "soon" is no valid number of seconds and causes the single warning. VideoReady
    // beside it is still honoured, so one bad setting does not discard the others.
    WriteHostConfig(R"({"Ads": {"RewardedSeconds": "soon", "VideoReady": false}})");
    engine::LogCapture log;
    auto& client = StartClient();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(client.Native->IsVideoAdsReady(""));
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one warning per start, not one per host call";

    // The client is not restarted: the next host call has to notice the changed file by itself.
    // The new text is valid, so the warning count stays at 1.
    WriteHostConfig(R"({"Ads": {"VideoReady": true, "RewardedSeconds": 2}})");
    EXPECT_TRUE(client.Native->IsVideoAdsReady(""));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(DesktopHostTest, DeviceFactsAndPlainServices)
{
    WriteHostConfig(R"({"ReviewURL": "https://store/review"})");
    auto& client = StartClient();
    auto& native = *client.Native;
    // The host hands out the engine's own identifier, so the game and the engine agree on the
    // device.
    EXPECT_EQ(native.GetDeviceID(), engine::Application::DeviceUniqueIdentifier());
    EXPECT_EQ(native.GetPkgType(), "desktop");
    EXPECT_EQ(native.GetChannelName(), "desktop");
    auto info = native.GetDeviceInfo();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->Item("OS")->OptString().empty());
    EXPECT_TRUE(info->Item("ScreenWidth")->IsNumber());
    EXPECT_EQ(info->Item("Locale")->OptString(), "en-US");

    native.OpenNativeView("https://feedback");
    native.Review();
    // OpenNativeView opens the address it is given, while Review takes ReviewURL from the
    // configuration. The list also keeps the order of the calls.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://feedback", "https://store/review"}));
    EXPECT_TRUE(native.Share("Play with me", "", "https://get")) << "the host says it copied";
    // The message and the link are joined by a line break, and the empty argument between them
    // adds nothing.
    EXPECT_EQ(clipboard, (std::vector<std::string>{"Play with me\nhttps://get"}));
    bridge->SetClipboard([](const std::string&) { return false; });
    EXPECT_FALSE(native.Share("Play with me", "", "")) << "a clipboard that refused is not reported as copied";
    engine::LogCapture log;
    native.LocalNotification("T", "M", 1000, false);
    native.CleanNotification();
    EXPECT_TRUE(log.Contains("notification \"T\": M"));
    EXPECT_TRUE(log.Contains("notifications cleared"));
    native.Quit();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // The quit request is application-wide state, so it is withdrawn before other tests run.
    engine::Application::ResetQuit();
}

TEST_F(DesktopHostTest, FunctionsWithoutAServiceSayItOnceAndAnswerAsAllowed)
{
    auto& client = StartClient();
    auto& native = *client.Native;
    engine::LogCapture log;
    native.MoreGame();
    native.MoreGame();
    int lines = 0;
    for (const auto& line : log.Lines()) {
        // The comparison is with the whole line, and the count of 1 below shows that the second
        // call added nothing.
        lines += line.text == "desktop host: moreGame has no desktop service";
    }
    EXPECT_EQ(lines, 1);

    // Starts as a real object, so the null checked below can only have come from the callback. A
    // callback that never ran would leave the object in place.
    fw::JObjectPtr cloud = fw::JObject::New();
    native.CheckCloudArchive("save", [&](const fw::JObjectPtr& json) { cloud = json; });
    Frames(3);
    EXPECT_EQ(cloud, nullptr);
    const game::ReportParams event = {{"mode", std::string("Easy")}, {"是否当日", std::string("True")}};
    native.ReportEvent("", "开局", &event);
    bool logged = false;
    for (const auto& line : log.Lines()) {
        // The parameters follow the event's name as key=value pairs, and the empty first argument
        // leaves no trace in the line.
        logged = logged || line.text == "desktop host: event 开局 mode=Easy 是否当日=True";
    }
    EXPECT_TRUE(logged) << "one line per game event";
}

TEST_F(DesktopHostTest, RewardedBreakPaysOutWhenTheCountdownEnds)
{
    engine::Screen::SetSize(1080, 1920, 1);
    (void)engine::EventSystem::Current();
    auto& native = *StartClient().Native;
    EXPECT_TRUE(native.IsVideoAdsReady("")) << "a break is always ready";

    AdAnswers answers;
    native.ShowVideoAds("GetHint", answers.Start(), answers.Finish());
    Frames(2);
    EXPECT_EQ(answers.starts, 1);
    AdOverlay* overlay = bridge->RewardedBreak();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->countdownText(), nullptr);
    // No configuration was written, so the default length of 5 seconds applies.
    EXPECT_EQ(overlay->countdownText()->PlainText(), "5");

    // Above the game and taking every touch: a corner of the screen hits the overlay.
    engine::Graphic* hit = engine::EventSystem::Current().Raycast({5, 5});
    ASSERT_NE(hit, nullptr);
    // Searching with rfind from position 0 is a prefix test: it gives 0 only if the path begins
    // with that name.
    EXPECT_EQ(hit->gameObject().Path().rfind("DesktopAdOverlay", 0), 0u) << hit->gameObject().Path();

    // It survives a scene load and keeps counting.
    runtime->Scenes().Register("Other", [](engine::Scene&) {});
    runtime->Scenes().LoadSceneNow("Other");
    // The two frames above and these 2.5 seconds make about 2.53, which leaves 2.47 of the 5
    // seconds, shown rounded up as 3. After 2.3 more the total is about 4.83 and nothing is paid
    // yet; a further 0.4 takes it to 5.23, past the end.
    Seconds(2.5);
    ASSERT_NE(bridge->RewardedBreak(), nullptr);
    EXPECT_EQ(bridge->RewardedBreak()->countdownText()->PlainText(), "3");
    Seconds(2.3);
    EXPECT_EQ(answers.finishes, 0);
    Seconds(0.4);
    EXPECT_EQ(answers.finishes, 1);
    EXPECT_TRUE(game::PlayHooks::IsRewarded(answers.finish));
    EXPECT_EQ(bridge->RewardedBreak(), nullptr);
    // Runs long past the end, so a second answer would have had time to arrive.
    Seconds(10);
    EXPECT_EQ(answers.finishes, 1) << "answered once";
}

TEST_F(DesktopHostTest, ClosingTheBreakEarlyPaysNothing)
{
    engine::Screen::SetSize(1080, 1920, 1);
    (void)engine::EventSystem::Current();
    // With 30 seconds to run, the countdown cannot end during the test, so the finish must come
    // from the close button.
    WriteHostConfig(R"({"Ads": {"RewardedSeconds": 30}})");
    auto& native = *StartClient().Native;
    AdAnswers answers;
    native.ShowVideoAds("relive", answers.Start(), answers.Finish());
    Seconds(1.5);
    AdOverlay* overlay = bridge->RewardedBreak();
    ASSERT_NE(overlay, nullptr);
    // About 1.5 of the 30 seconds have passed, and the remaining 28.5 is shown rounded up as 29.
    EXPECT_EQ(overlay->countdownText()->PlainText(), "29");
    ASSERT_NE(overlay->closeButton(), nullptr);

    // Goes through real pointer events rather than calling Close, so the button must also be
    // reachable on screen and wired to the overlay.
    Click(CentreOf(*overlay->closeButton()));
    Frames(2);
    EXPECT_EQ(answers.finishes, 1);
    ASSERT_NE(answers.finish, nullptr);
    // Closing early still has to answer the game. The type is checked separately, because an
    // unrewarded result alone does not show that Status is there as a boolean.
    EXPECT_TRUE(answers.finish->Item("Status")->IsBool());
    EXPECT_FALSE(game::PlayHooks::IsRewarded(answers.finish));
    EXPECT_EQ(bridge->RewardedBreak(), nullptr);
    EXPECT_EQ(engine::EventSystem::Current().Raycast({5, 5}), nullptr) << "the backdrop is gone";

    // A second break while one shows ends the first one unrewarded.
    AdAnswers first;
    AdAnswers second;
    native.ShowVideoAds("GetHint", first.Start(), first.Finish());
    native.ShowVideoAds("GetHint", second.Start(), second.Finish());
    Frames(2);
    EXPECT_EQ(first.finishes, 1);
    EXPECT_FALSE(game::PlayHooks::IsRewarded(first.finish));
    EXPECT_EQ(second.finishes, 0);
    EXPECT_NE(bridge->RewardedBreak(), nullptr);
}

TEST_F(DesktopHostTest, BackKeyAndEnterCloseTheBreakBeforeAnyScreenHearsThem)
{
    engine::Screen::SetSize(1080, 1920, 1);
    auto& events = engine::EventSystem::Current();
    // Counts the keys that reach the listener below. That listener is added before any break
    // exists, so a count of 0 means the break is asked ahead of listeners that were there first.
    int screenHeard = 0;
    // Stands for the menu stack, which listens from start-up, before any break.
    const int screens = events.AddKeyListener([&screenHeard](engine::Key, unsigned) {
        ++screenHeard;
        return true;
    });
    auto& native = *StartClient().Native;
    for (engine::Key key : {engine::Key::Escape, engine::Key::Return}) {
        SCOPED_TRACE(engine::KeyName(key));
        AdAnswers answers;
        native.ShowVideoAds("GetHint", answers.Start(), answers.Finish());
        Frames(2);
        ASSERT_NE(bridge->RewardedBreak(), nullptr);
        runtime->InputState().Push({.type = engine::InputEvent::Type::KeyDown, .key = key});
        Frames(2);
        EXPECT_EQ(answers.finishes, 1);
        EXPECT_FALSE(game::PlayHooks::IsRewarded(answers.finish));
        EXPECT_EQ(bridge->RewardedBreak(), nullptr);
        EXPECT_EQ(screenHeard, 0) << "the key went past the break to the screen under it";
    }
    // With the break gone the screens hear keys again.
    runtime->InputState().Push({.type = engine::InputEvent::Type::KeyDown, .key = engine::Key::Escape});
    Frames(1);
    // Also proves that the listener works, so the zeros above were the break's doing.
    EXPECT_EQ(screenHeard, 1);
    // The listener captures a local counter by reference, so it has to go before the test returns.
    events.RemoveKeyListener(screens);
}

TEST_F(DesktopHostTest, TheBreakCardSpeaksTheGamesLanguageAndPromisesNoVideo)
{
    engine::Screen::SetSize(1080, 1920, 1);
    (void)engine::EventSystem::Current();
    auto& native = *StartClient().Native;
    struct Case
    {
        fw::LanguageEnum language;
        const char* title;
        const char* close;
    };
    for (const Case& c : {Case{fw::LanguageEnum::en, "Take a short break", "Close"},
                          Case{fw::LanguageEnum::zh, "休息一下", "关闭"}}) {
        SCOPED_TRACE(c.title);
        // The order matters: the language is chosen first, then the old dictionary is dropped so
        // that ScriptText is loaded for the new one.
        fw::Localization::Init(c.language);
        fw::LocalizedDict::UnLoad();
        ASSERT_TRUE(fw::LocalizedDict::Load("ScriptText"));
        AdAnswers answers;
        native.ShowVideoAds("GetHint", answers.Start(), answers.Finish());
        Frames(2);
        AdOverlay* overlay = bridge->RewardedBreak();
        ASSERT_NE(overlay, nullptr);
        engine::GameObject* title = overlay->gameObject().Find("Card/Title");
        engine::GameObject* close = overlay->closeButton()->gameObject().Find("Label");
        ASSERT_NE(title, nullptr);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(title->GetComponent<engine::Text>()->PlainText(), c.title);
        EXPECT_EQ(close->GetComponent<engine::Text>()->PlainText(), c.close);
        // Closed directly, since only the wording matters here. The frame after it lets the
        // overlay go before the next language is tried.
        overlay->Close();
        Frames(1);
    }
    // The dictionary and the language are shared state, and without this the Chinese of the last
    // pass would carry over into later tests.
    fw::LocalizedDict::UnLoad();
    fw::Localization::Reset();
}

// The break takes the game's dialog look: its card and backdrop colours, and over a dialog
// that already dims the page a clear backdrop (it still takes the touches), so nothing is
// dimmed twice.
TEST_F(DesktopHostTest, TheBreakDimsOnceWithTheGamesBackdrop)
{
    engine::Screen::SetSize(1080, 1920, 1);
    (void)engine::EventSystem::Current();
    auto& native = *StartClient().Native;
    auto& look = engine::Runtime::Current().Get<engine::DialogLook>();
    // The last two digits are the alpha: A6 is 166 of 255, about 65 percent. The card's colour is
    // given without alpha and therefore reads back with FF, fully opaque.
    look.backdrop = engine::Color::FromHex("#000000A6");
    look.card = engine::Color::FromHex("#1B2029");
    for (const int dialogs : {0, 1}) {
        SCOPED_TRACE(dialogs);
        // The look counts the dialog backdrops already on show. With 0 the break uses the game's
        // backdrop colour; with 1 it uses a fully transparent one.
        look.backdropsShown = dialogs;
        AdAnswers answers;
        native.ShowVideoAds("GetHint", answers.Start(), answers.Finish());
        Frames(2);
        AdOverlay* overlay = bridge->RewardedBreak();
        ASSERT_NE(overlay, nullptr);
        auto* backdrop = overlay->gameObject().Find("Backdrop")->GetComponent<engine::Image>();
        EXPECT_EQ(backdrop->color().ToHex(), dialogs == 0 ? "#000000A6" : "#00000000");
        EXPECT_TRUE(backdrop->raycastTarget());
        EXPECT_EQ(overlay->gameObject().Find("Card")->GetComponent<engine::Image>()->color().ToHex(), "#1B2029FF");
        overlay->Close();
        Frames(1);
    }
}

TEST_F(DesktopHostTest, InterstitialsAndBannersAreOffByDefault)
{
    auto& native = *StartClient().Native;
    AdAnswers inter;
    AdAnswers banner;
    native.ShowInterAds("per_minute", inter.Start(), inter.Finish());
    native.ShowBannerAds("", banner.Start(), banner.Finish(), false);
    Frames(2);
    // A switched-off advert still answers both start and finish, so a game that waits for either
    // callback can go on.
    EXPECT_EQ(inter.starts, 1);
    EXPECT_EQ(inter.finishes, 1) << "closed at once, so the game never stays frozen";
    EXPECT_EQ(banner.starts, 1);
    EXPECT_EQ(banner.finishes, 1);
    EXPECT_EQ(bridge->InterstitialOverlay(), nullptr);
    EXPECT_EQ(bridge->Banner(), nullptr);
    // Looks the overlay up by name as well, which would find one that the host had created without
    // reporting it.
    EXPECT_EQ(runtime->Scenes().Find("DesktopAdOverlay"), nullptr);
    // Hiding must be accepted even though no banner is showing.
    EXPECT_NO_THROW(native.HideBannerAds());

    engine::LogCapture log;
    // The region is passed as text with four numbers between bars, and the host repeats it
    // unchanged in its log line.
    native.ShowNativeAds("pauseDialog_native", "0|0.5|1|0.5");
    native.HideNativeAds();
    native.ShowBoxAds("box", "0|0|1|1");
    native.ShowFloatAds("float", "0|0|1|1");
    EXPECT_TRUE(log.Contains("showNativeAds \"pauseDialog_native\" over 0|0.5|1|0.5 (not drawn)"));
    EXPECT_TRUE(log.Contains("showBoxAds \"box\" over 0|0|1|1 (not drawn)"));
    EXPECT_TRUE(log.Contains("hideNativeAds"));
    // The calls above are logged only; none of them may create the overlay.
    EXPECT_EQ(runtime->Scenes().Find("DesktopAdOverlay"), nullptr);
}

TEST_F(DesktopHostTest, SwitchedOnInterstitialsShowAndCloseInRealTime)
{
    engine::Screen::SetSize(1080, 1920, 1);
    // Interstitials and banners are off unless the configuration switches them on, so both are
    // named here.
    WriteHostConfig(R"({"Ads": {"Interstitial": true, "InterstitialSeconds": 2, "Banner": true}})");
    auto& native = *StartClient().Native;
    AdAnswers inter;
    native.ShowInterAds("per_minute", inter.Start(), inter.Finish());
    Frames(2);
    EXPECT_EQ(inter.starts, 1);
    ASSERT_NE(bridge->InterstitialOverlay(), nullptr);
    // The game freezes its time while an interstitial shows; the overlay still closes.
    engine::Time::SetTimeScale(0);
    // With the two frames above, about 1.53 of the 2 seconds have passed, and one more second
    // makes 2.53. Since the time scale is 0, the overlay can close only if it counts unscaled
    // time.
    Seconds(1.5);
    EXPECT_EQ(inter.finishes, 0);
    Seconds(1);
    EXPECT_EQ(inter.finishes, 1);
    EXPECT_EQ(bridge->InterstitialOverlay(), nullptr);
    // The time scale belongs to the whole engine, so normal speed is restored before the banner
    // checks.
    engine::Time::SetTimeScale(1);

    // Banners: a strip along the bottom, or the top when asked; hiding answers the finish.
    for (const bool top : {false, true}) {
        SCOPED_TRACE(top ? "top" : "bottom");
        AdAnswers banner;
        native.ShowBannerAds("", banner.Start(), banner.Finish(), top);
        Frames(2);
        EXPECT_EQ(banner.starts, 1);
        engine::GameObject* shown = bridge->Banner();
        ASSERT_NE(shown, nullptr);
        const engine::Rect bounds = engine::RectTransform::Of(*shown->Find("Strip")).ScreenBounds();
        EXPECT_FLOAT_EQ(bounds.width, 1080);
        EXPECT_NEAR(bounds.height, 150, 1);
        // Screen y starts at the top: a strip 150 high along the bottom begins at 1920 - 150 =
        // 1770, one along the top at 0.
        EXPECT_NEAR(bounds.y, top ? 0 : 1920 - bounds.height, 1);
        native.HideBannerAds();
        Frames(2);
        EXPECT_EQ(banner.finishes, 1);
        EXPECT_EQ(bridge->Banner(), nullptr);
    }
}

TEST_F(DesktopHostTest, AdvertSettingsOfTheConfiguration)
{
    struct Case
    {
        const char* text;
        bool videoReady;
        float rewardedSeconds;
        bool interstitial;
        bool banner;
        // True when the log must hold a warning that contains "Ads. with its opening quote, the
        // start of a quoted setting name.
        bool warns;
    };
    // An unusable value falls back to the default of its setting: -1, 0, 1e9 and the string "5"
    // all give 5 seconds. The number 0 is not taken as false, so VideoReady keeps its default of
    // true. If Ads itself is not an object, all the defaults apply and no warning names a single
    // setting.
    const Case cases[] = {
        {"{}", true, 5, false, false, false},
        {R"({"Ads": {"VideoReady": false, "RewardedSeconds": 2.5, "Interstitial": true, "Banner": true}})", false, 2.5f,
         true, true, false},
        {R"({"Ads": {"RewardedSeconds": -1}})", true, 5, false, false, true},
        {R"({"Ads": {"RewardedSeconds": 0}})", true, 5, false, false, true},
        {R"({"Ads": {"RewardedSeconds": 1e9}})", true, 5, false, false, true},
        {R"({"Ads": {"RewardedSeconds": "5"}})", true, 5, false, false, true},
        {R"({"Ads": {"Interstitial": "yes", "VideoReady": 0}})", true, 5, false, false, true},
        {R"({"Ads": [true]})", true, 5, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        // Parsing works on the text alone, so these cases need neither a file nor a started
        // client.
        const HostConfig config = HostConfig::Parse(c.text, "test");
        EXPECT_EQ(config.VideoReady, c.videoReady);
        EXPECT_FLOAT_EQ(config.RewardedSeconds, c.rewardedSeconds);
        EXPECT_EQ(config.Interstitial, c.interstitial);
        EXPECT_EQ(config.Banner, c.banner);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "\"Ads."), c.warns);
    }
    // One setting also goes the whole way, from the file through the host to the game's native
    // layer.
    WriteHostConfig(R"({"Ads": {"VideoReady": false}})");
    EXPECT_FALSE(StartClient().Native->IsVideoAdsReady(""));
}

TEST_F(DesktopHostTest, WrongArgumentsFailLikeASignature)
{
    // Calls go by name with a list of arguments, so the compiler cannot check them. A list that
    // does not fit the method, or a name the host does not know, has to throw instead of being
    // ignored.
    EXPECT_THROW(bridge->Call("share", {"only one"}), engine::HostException);
    EXPECT_THROW(bridge->Call("init", {"1"}), engine::HostException);
    EXPECT_THROW(bridge->Call("nope"), engine::HostException);
    // MethodOf turns a number into a method name, and a number that has no method gives an empty
    // string rather than an exception.
    EXPECT_EQ(DesktopHost::MethodOf(38), "");
    EXPECT_EQ(DesktopHost::MethodOf(52), "removeCloudArchive");
}

} // namespace
} // namespace desktop
