/*
 * Drives the menu scene from loading to the first hall screen and through restarts. Loading "Menu"
 * creates ModMenu, which picks a language, creates the client and shows the hall through HallEntry
 * once the modules are ready. The tests replace the hall and the update dialogs with callbacks
 * that count or record, and hold the host's init answer to look at the state in between. They also
 * cover the patch state kept in hasPatch and the canvases that screens, dialogs and tips are drawn
 * on.
 */
#include "startup/ModMenu.hpp"

#include "common/GameMainData.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/json/JObject.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"
#include "shell/ModTip.hpp"
#include "shell/UpdatePrompts.hpp"
#include "startup/MenuStart.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

class ModMenuTest : public tests::GameFixture
{
protected:
    // The scene has to be registered before a test loads "Menu" by name.
    void SetUp() override
    {
        GameFixture::SetUp();
        RegisterMenuScene();
    }
    // Configures the application again with the fixture's own paths, so that only the system
    // language differs between cases.
    void UseSystemLanguage(const std::string& language)
    {
        engine::Application::Configure({.identifier = "com.calmgrid.sudoku.test", .dataPath = data,
            .resourcesPath = resources, .systemLanguage = language});
    }
};

TEST_F(ModMenuTest, LanguageChoice)
{
    struct Case
    {
        const char* name;
        // Without a value the key is absent, which is a different case from a key saved as an
        // empty string; both fall back to the system language.
        std::optional<std::string> saved;
        std::string system;
        fw::LanguageEnum expected;
    };
    // A saved code wins if it is known, whatever its case: "NL" on a German system gives nl. An
    // unknown code such as "xx" counts as not saved. The system language then decides, with zh-TW
    // and zh-HK giving zht, zh-CN giving zh, and a language without a match, such as sv-SE, giving
    // en.
    const Case cases[] = {
        {"nothing saved, French system", std::nullopt, "fr-FR", fw::LanguageEnum::fr},
        {"nothing saved, Japanese system", std::nullopt, "ja_JP.UTF-8", fw::LanguageEnum::jp},
        {"nothing saved, Korean system", std::nullopt, "ko-KR", fw::LanguageEnum::kr},
        {"nothing saved, Brazilian system", std::nullopt, "pt-BR", fw::LanguageEnum::pt},
        {"nothing saved, Hong Kong system", std::nullopt, "zh-HK", fw::LanguageEnum::zht},
        {"nothing saved, unknown system", std::nullopt, "sv-SE", fw::LanguageEnum::en},
        {"nothing saved, Chinese system", std::nullopt, "zh-CN", fw::LanguageEnum::zh},
        {"nothing saved, traditional Chinese", std::nullopt, "zh-TW", fw::LanguageEnum::zht},
        {"saved en wins over the system", "en", "zh-CN", fw::LanguageEnum::en},
        {"saved ZH in capitals", "ZH", "en-US", fw::LanguageEnum::zh},
        {"saved fr wins over the system", "fr", "zh-TW", fw::LanguageEnum::fr},
        {"saved NL in capitals", "NL", "de-DE", fw::LanguageEnum::nl},
        {"saved Zht", "Zht", "en-US", fw::LanguageEnum::zht},
        {"saved xx is unset", "xx", "zh-CN", fw::LanguageEnum::zh},
        {"saved empty is unset", "", "de-DE", fw::LanguageEnum::de},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseSystemLanguage(c.system);
        // Removes what the case before may have saved; otherwise a case with nothing saved would
        // read the old value.
        fw::PlayerPrefsAES::DeleteKey("lang");
        if (c.saved) {
            fw::PlayerPrefsAES::SetString("lang", *c.saved);
        }
        EXPECT_EQ(ModMenu::ChooseLanguage(), c.expected);
    }
}

TEST_F(ModMenuTest, StartUpShowsTheHallOnceAfterEveryModule)
{
    engine::LogCapture log;
    host->HoldInit();
    int hallCalls = 0;
    // Starts as true, so the check for false below holds only if the hall was shown and the flag
    // was still unset then.
    bool sawInited = true;
    HallEntry::SetShow([&] {
        ++hallCalls;
        sawInited = Client::IsInited();
    });
    runtime->Scenes().LoadSceneNow("Menu");
    ASSERT_NE(ModMenu::Ins(), nullptr);
    // Enough frames for the menu to create its client, which then waits for the held init answer.
    Frames(5);
    ASSERT_NE(Client::Ins(), nullptr);
    EXPECT_EQ(hallCalls, 0) << "no hall before the host has answered";
    // The language is set before the modules are ready, so it does not depend on the host's
    // answer.
    EXPECT_EQ(fw::Localization::Language(), fw::LanguageEnum::en);

    host->ReleaseInit();
    Frames(3);
    EXPECT_EQ(hallCalls, 1);
    EXPECT_FALSE(sawInited);
    EXPECT_TRUE(Client::IsInited());
    EXPECT_EQ(GameMainData::LevelNames().size(), 5u);
    // The start-up's update check ran once and, with the manager switched off, changed nothing.
    EXPECT_EQ(host->CountOf("getPkgType"), 1);
    // The getPkgType call shows that the menu ran its update check, while this counter shows that
    // the manager started none.
    EXPECT_EQ(UpdateManager::Ins().ChecksStarted(), 0);
    EXPECT_EQ(ModMenu::passUpdateTime(), 0);
    // The automatic login went to the host with the device id.
    ASSERT_NE(host->Last("login"), nullptr);
    EXPECT_EQ(host->Last("login")->args[0].AsString(), R"({"autoVisitor":true,"deviceid":"scripted-device"})");

    const auto begin = std::find_if(log.Lines().begin(), log.Lines().end(),
        [](const auto& l) { return l.text == "客户端开始初始化"; });
    const auto end = std::find_if(log.Lines().begin(), log.Lines().end(),
        [](const auto& l) { return l.text == "客户端初始化结束"; });
    // Guards the comparison below: end() would otherwise pass for a position in the log.
    ASSERT_NE(begin, log.Lines().end());
    ASSERT_NE(end, log.Lines().end());
    EXPECT_LT(begin, end);

    // Resuming never checks again: no check has passed.
    runtime->SendApplicationPause(true);
    runtime->SendApplicationPause(false);
    EXPECT_EQ(host->CountOf("getPkgType"), 1);
    Frames(10);
    // Further frames and a resume must not bring the hall up a second time.
    EXPECT_EQ(hallCalls, 1);
}

TEST_F(ModMenuTest, LoadingIndicatorFollowsTheStartUp)
{
    host->HoldInit();
    // The installer runs while the scene is being built, and ModMenu::Ins() is already set by
    // then, so the indicator can be handed over before the start-up needs it.
    MenuScene::AddInstaller([](engine::Scene&) {
        auto& loading = engine::GameObject::Create("Loading");
        // Hidden at first, so finding it active later proves that the start-up switched it on.
        loading.SetActive(false);
        ModMenu::Ins()->goLoading = engine::Handle<engine::GameObject>(&loading);
    });
    runtime->Scenes().LoadSceneNow("Menu");
    auto* loading = runtime->Scenes().Find("Loading");
    ASSERT_NE(loading, nullptr);
    Frames(2);
    EXPECT_TRUE(loading->activeSelf());
    host->ReleaseInit();
    Frames(3);
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(ModMenuTest, RestartRunsTheWholeStartUpAgain)
{
    int hallCalls = 0;
    // The hook stays in place over the restart, so one counter covers both start-ups.
    HallEntry::SetShow([&] { ++hallCalls; });
    runtime->Scenes().LoadSceneNow("Menu");
    Frames(4);
    ASSERT_EQ(hallCalls, 1);
    Client* first = Client::Ins();
    // A handle, not an address: the allocator may give the new menu the old one's memory.
    engine::Handle<ModMenu> firstMenu(ModMenu::Ins());
    ASSERT_NE(first, nullptr);
    // Leaves a handler registered on the first client when the restart takes it down.
    first->Native->RegisterEvent("probe", MakeNativeEventHandler([](const fw::JObjectPtr&) {}));

    Client::RestartGame();
    Frames(6);
    EXPECT_EQ(hallCalls, 2);
    ASSERT_NE(Client::Ins(), nullptr);
    EXPECT_NE(ModMenu::Ins(), nullptr);
    // A handle turns false once its object is destroyed, so this holds even if the new menu sits
    // at the old address.
    EXPECT_FALSE(firstMenu) << "the first menu went with the restart";
    EXPECT_TRUE(Client::IsInited());
    // One init call per client. A new client asks the host again instead of reusing the first
    // answer.
    EXPECT_EQ(host->CountOf("init"), 2);
    EXPECT_EQ(ModMenu::Ins()->hasPatch, 0);
    // One client object only: the old one went with the restart.
    int clients = 0;
    // The client is looked for among the roots of the persistent scene, which is separate from the
    // scene that a load replaces.
    auto& persistent = runtime->Scenes().PersistentScene();
    for (std::size_t i = 0; i < persistent.RootCount(); ++i) {
        // Adds 1 for each root named Client that is not about to be destroyed, so an old client
        // still waiting for its removal is not counted.
        clients += persistent.Root(i).Name() == "Client" && !persistent.Root(i).IsDestroyPending();
    }
    EXPECT_EQ(clients, 1);
}

TEST_F(ModMenuTest, UpdateListenerOperations)
{
    tests::ExpectLogError claim("热更新出错: disk full");
    engine::LogCapture log;
    runtime->Scenes().LoadSceneNow("Menu");
    Frames(4);
    ModMenu* menu = ModMenu::Ins();
    ASSERT_NE(menu, nullptr);
    menu->OnError("disk full");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "热更新出错: disk full"));
    menu->OnFindPatchUpdate("notes", 1.5f);
    EXPECT_TRUE(log.Contains("Find patch: notes, 1.5"));
    // State 1 means that a patch was found and is under way.
    EXPECT_EQ(menu->hasPatch, 1);

    int hallCalls = 0;
    // Set only after the first start-up has finished, so the count covers just the hall shown by
    // the restart.
    HallEntry::SetShow([&] { ++hallCalls; });
    menu->OnPassUpdate(); // 1 -> 2 -> restart
    EXPECT_EQ(menu->hasPatch, 0);
    // The time is static, so it outlives the menu that recorded it and still throttles the next
    // menu's checks.
    EXPECT_NE(ModMenu::passUpdateTime(), 0);
    Frames(6);
    EXPECT_EQ(hallCalls, 1);
    // The old pointer went with the first menu, so the current menu is looked up again.
    EXPECT_EQ(ModMenu::Ins()->hasPatch, 0);

    // A pass in state 0 only records the time, and the check is throttled for three hours.
    const auto checks = host->CountOf("getPkgType");
    // No patch is pending here, so the pass leads to no restart. The time it records is recent, so
    // the check that follows makes no getPkgType call.
    ModMenu::Ins()->OnPassUpdate();
    ModMenu::Ins()->CheckUpdateIfNeed();
    EXPECT_EQ(host->CountOf("getPkgType"), checks);
}

TEST_F(ModMenuTest, FoundUpdatesOpenTheirDialogsOrRestartWithoutOne)
{
    runtime->Scenes().LoadSceneNow("Menu");
    Frames(4);
    ModMenu* menu = ModMenu::Ins();
    ASSERT_NE(menu, nullptr);
    // Collects the dialogs in the order they were asked for, which checks both their number and
    // their order.
    std::vector<std::string> asked;
    UpdatePrompts::SetMainPackage([&](int version) { asked.push_back("main " + std::to_string(version)); });
    UpdatePrompts::SetPatchReady([&] { asked.push_back("patch"); });

    // No manager answer held: the dialog still asks, with no version to name.
    menu->OnFindMainUpdate("Faster");
    // A patch that did not arrive leaves nothing to restart for.
    menu->OnFindPatchUpdate("notes", 3.0f);
    // The failure sets the state from 1 back to 0, so the finish reported next has no patch to
    // offer.
    menu->OnPatchDownloadFail("patch a: size");
    EXPECT_EQ(menu->hasPatch, 0);
    menu->OnPatchDownloadFinish(); // no patch under way: nothing to offer
    // One that arrived is offered through its dialog; the game does not restart by itself.
    menu->OnFindPatchUpdate("notes", 3.0f);
    menu->OnPatchDownloadFinish();
    // Two finishes were reported but only one patch dialog was asked for: the first came in state
    // 0, the second in state 1. The version is 0 because no manager answer was held.
    EXPECT_EQ(asked, (std::vector<std::string>{"main 0", "patch"}));
    EXPECT_EQ(menu->hasPatch, 1);
    // Gives a wrongly started restart time to replace the menu.
    Frames(4);
    EXPECT_EQ(ModMenu::Ins(), menu) << "no restart while the dialog asks";

    // Without a patch dialog the restart is due at once, as after a pass.
    UpdatePrompts::SetPatchReady(nullptr);
    int hallCalls = 0;
    HallEntry::SetShow([&] { ++hallCalls; });
    // The patch is still pending from above, so this finish restarts the game, and the new menu
    // starts in state 0.
    menu->OnPatchDownloadFinish();
    Frames(6);
    EXPECT_EQ(hallCalls, 1);
    EXPECT_EQ(ModMenu::Ins()->hasPatch, 0);
}

TEST_F(ModMenuTest, MenuSceneHasTheScreenStackAndTheTipStackOnRootCanvases)
{
    runtime->Scenes().LoadSceneNow("Menu");
    ModMenu* menu = ModMenu::Ins();
    ModTip* tip = ModTip::Ins();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(menu->ThisCanvas.Get(), nullptr) << "the stack must find its canvas when it wakes";
    ASSERT_NE(tip->ThisCanvas.Get(), nullptr);
    EXPECT_TRUE(menu->ThisCanvas->isRootCanvas());
    // Tips have the higher order, so they are drawn over whatever the menu stack shows.
    EXPECT_LT(menu->ThisCanvas->sortingOrder(), tip->ThisCanvas->sortingOrder());
    // Both roots use the same portrait reference size, so a layout made for one fits the scale of
    // the other.
    for (engine::GameObject* root : {&menu->gameObject(), &tip->gameObject()}) {
        auto* scaler = root->GetComponent<engine::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->referenceResolution().x, 1080);
        EXPECT_EQ(scaler->referenceResolution().y, 1920);
    }

    // Screens go up on the menu stack and come down again; the dialog draws above the page.
    auto MakeTemplate = [](const char* path) {
        auto& root = engine::GameObject::Create(path);
        engine::RectTransform::Of(root);
        return fw::UITemplate::FromObject(path, root);
    };
    auto page = MakeTemplate("UI/TestPage");
    auto dialog = MakeTemplate("UI/TestDialog");
    // The vector type is spelled out to choose the overload that takes templates, since Cover also
    // accepts names, as further down.
    fw::UIGroup* pageGroup = menu->Cover(std::vector<fw::UITemplatePtr>{page});
    ASSERT_NE(pageGroup, nullptr);
    fw::UIGroup* dialogGroup = menu->Overlay(std::vector<fw::UITemplatePtr>{dialog});
    ASSERT_NE(dialogGroup, nullptr);
    auto* pageCanvas = pageGroup->Items[0].InstanceCanvas.Get();
    auto* dialogCanvas = dialogGroup->Items[0].InstanceCanvas.Get();
    ASSERT_TRUE(pageCanvas && dialogCanvas);
    // The order has to rise from page to dialog to tip. Effective orders are compared because
    // these canvases sit inside the menu's own canvas.
    EXPECT_LT(pageCanvas->EffectiveSortingOrder(), dialogCanvas->EffectiveSortingOrder());
    EXPECT_LT(dialogCanvas->EffectiveSortingOrder(), tip->ThisCanvas->sortingOrder());
    // Takes down what lies above the given group, here the dialog, and leaves the group itself on
    // top.
    menu->BackTo(pageGroup);
    EXPECT_EQ(menu->TopGroup(), pageGroup);
    menu->Back();
    EXPECT_EQ(menu->TopGroup(), nullptr);

    // A name that resolves to no template fails plainly.
    tests::ExpectLogError noTemplate("UIPool.Spawn: no template");
    // Two errors are expected, one from the pool that finds no template and one from the stack
    // that cannot show the screen.
    tests::ExpectLogError cannotPutUp("no such template");
    EXPECT_EQ(menu->Cover({"UI/NoSuchScreen"}), nullptr);
    // A failed Cover must not leave an empty group behind on the stack.
    EXPECT_TRUE(menu->Pages.empty());
}

} // namespace
} // namespace game
