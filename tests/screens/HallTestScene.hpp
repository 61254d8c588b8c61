#pragma once

// Shared set-up of the hall tests: the game fixture's fresh store and scripted host, the repo's
// resources, a fixed clock, the real menu scene and start-up (so the hall goes up on the menu
// module's stack), the play and hall types, and recorders on the game screen's seams.

#include "app/Driver.hpp"
#include "common/Defines.hpp"
#include "common/GameMainData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/RegisterLocalizationComponents.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/stack/UIMod.hpp"
#include "framework/ui/stack/UIPage.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "play/DataGame.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/RegisterPlayComponents.hpp"
#include "play/Setting.hpp"
#include "play/ThemeManager.hpp"
#include "screens/RegisterScreens.hpp"
#include "screens/dialogs/RegisterDialogComponents.hpp"
#include "screens/hall/HallBoard.hpp"
#include "screens/hall/RegisterHallComponents.hpp"
#include "screens/statistics/StatisData.hpp"
#include "shell/HallEntry.hpp"
#include "shell/MenuScene.hpp"
#include "startup/MenuStart.hpp"
#include "startup/ModMenu.hpp"
#include "tests/screens/MenuSceneFixture.hpp"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hall_test {

inline const std::string kQues =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
inline const std::string kAnswer =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

class HallScene : public screens_test::MenuSceneFixture
{
protected:
    static constexpr float kFrame = 1.0f / 60;

    int settlements = 0;
    int settingsShown = 0;
    std::vector<std::string> events;

    /// The game's hooks with the settlement, the settings screen and the events recorded;
    /// without the end-of-game screens (a test turns them on with `endGameScreens`), the
    /// pause and game-over requests are only logged; without `settingsScreen`, asking for the
    /// settings only counts.
    class Recorder : public game::GameHooks
    {
    public:
        explicit Recorder(HallScene& scene) : s_(scene) {}
        bool endGameScreens = false;
        bool settingsScreen = false;
        void ShowSettlement() override
        {
            if (endGameScreens) {
                GameHooks::ShowSettlement();
            } else {
                ++s_.settlements;
            }
        }
        void ShowPauseDialog() override
        {
            endGameScreens ? GameHooks::ShowPauseDialog() : PlayHooks::ShowPauseDialog();
        }
        void ShowGameOver(const std::shared_ptr<game::DataGame>& game) override
        {
            endGameScreens ? GameHooks::ShowGameOver(game) : PlayHooks::ShowGameOver(game);
        }
        void ShowSettings() override
        {
            ++s_.settingsShown;
            if (settingsScreen) {
                GameHooks::ShowSettings();
            }
        }
        void ReportEvent(const std::string& n, const fw::JObjectPtr&) override { s_.events.push_back(n); }
        bool QuickFinishGame() override { return quickFinish; }
        void ShowTip(const std::string& text) override { onTip ? onTip(text) : GameHooks::ShowTip(text); }
        void PlaySound(const std::string& path) override { onSound ? onSound(path) : GameHooks::PlaySound(path); }

        bool quickFinish = false;
        std::function<void(const std::string&)> onTip;
        std::function<void(const std::string&)> onSound;

    private:
        HallScene& s_;
    };
    Recorder* hooks = nullptr; // owned by the runtime's slot

    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        engine::Log::SetStderrEnabled(std::getenv("HALL_TEST_LOG") != nullptr);
        // 14 March 2026, 10:00 UTC.
        runtime->SetClock(std::make_unique<engine::ManualClock>(1773482400));

        auto recorder = std::make_unique<Recorder>(*this);
        hooks = recorder.get();
        game::PlayHooks::Install(std::move(recorder));
        // The daily panel greets a first visit with its welcome dialog, which would lie over the
        // hall in tests that only pass through; the daily tests ask for it.
        game::Setting::SetIsFirstInDaily(false);

        fw::RegisterLocalizationComponents();
        game::RegisterPlayComponents();
        game::RegisterDialogComponents();
        game::RegisterHallComponents();
        game::InstallPlayInMenuScene();
        game::RegisterMenuScene();
        // The menu scene as the game builds it: the screen fit, the curtain, the waiting indicator.
        game::InstallDialogsInMenuScene();
        (void)engine::EventSystem::Current();
        driver.emplace(*runtime, kFrame);
    }

    /// Loads the menu scene and runs the start-up until the hall is up.
    void StartUp()
    {
        runtime->Scenes().LoadSceneNow(game::MenuScene::Name);
        Frames(10);
        ASSERT_NE(game::ModMenu::Ins(), nullptr);
        ASSERT_NE(Hall(), nullptr) << "the start-up did not show the hall";
        Seconds(0.5f);
    }

    fw::UIModBase* Menu() const { return game::ModMenu::Ins(); }

    game::HallBoard* Hall() const
    {
        fw::UIGroup* group = game::HallBoard::Group();
        if (!group || group->Items.empty() || !group->Items[0].Instance) {
            return nullptr;
        }
        return group->Items[0].Instance->GetComponent<game::HallBoard>();
    }
    /// Runs the start-up; the hall it shows, with its first panel slide finished.
    game::HallBoard& OpenHall()
    {
        StartUp();
        game::HallBoard* hall = Hall();
        if (!hall) {
            static game::HallBoard none;
            return none;
        }
        return *hall;
    }

    /// The object at `path` under the top group's screen `index` (0 the first screen).
    engine::GameObject* TopObject(const std::string& path, std::size_t index = 0) const
    {
        fw::UIGroup* group = Menu() ? Menu()->TopGroup() : nullptr;
        if (!group || group->Items.size() <= index || !group->Items[index].Instance) {
            return nullptr;
        }
        engine::GameObject* screen = group->Items[index].Instance.Get();
        return path.empty() ? screen : screen->Find(path);
    }
    engine::GameObject& HallObject(const std::string& path)
    {
        engine::GameObject* found = Hall() ? Hall()->gameObject().Find(path) : nullptr;
        if (!found) {
            ADD_FAILURE() << "no hall object " << path;
            static engine::GameObject* dummy = &engine::GameObject::Create("missing");
            return *dummy;
        }
        return *found;
    }
    std::string TextAt(engine::GameObject& object)
    {
        auto* text = object.GetComponent<engine::Text>();
        return text ? text->text() : std::string("<no text>");
    }

    void Push(engine::InputEvent::Type type, float x, float y) { runtime->InputState().Push({.type = type, .x = x, .y = y}); }
    /// Presses and releases the pointer over an object's centre (two frames). Paths repeat
    /// across groups ("ModMenu/Group/..."), so this goes by the object, not by its path.
    void Tap(engine::GameObject& object)
    {
        EXPECT_TRUE(object.activeInHierarchy()) << object.Path();
        const engine::Rect r = engine::RectTransform::Of(object).ScreenBounds();
        const float x = r.x + r.width / 2;
        const float y = r.y + r.height / 2;
        Push(engine::InputEvent::Type::PointerMove, x, y);
        Push(engine::InputEvent::Type::PointerDown, x, y);
        Frames(1);
        Push(engine::InputEvent::Type::PointerUp, x, y);
        Frames(1);
    }

    static game::DataGame NewGame(game::GameDifficulty difficulty, float time)
    {
        game::DataGame game = game::DataGame::FromSimpleLv({kQues, kAnswer});
        game.difficulty = difficulty;
        game.index = 17;
        game.timeSpend = time;
        return game;
    }
    static void SaveGame(const game::DataGame& game)
    {
        fw::PlayerPrefsAES::SetString(game::Defines::SavedRandomGameKey, game.ToJson()->ToString());
    }
};

} // namespace hall_test
