/*
 * Gives a play test a running game that it can steer frame by frame. The constructor builds the
 * surroundings, NewGame supplies the puzzle, and Open shows it and waits until it can be played.
 * Tap, Key and Push queue input that the next frame delivers to the board, and what the board asks
 * of the outside world goes through the Recorder into the scene's counters and lists. Find and
 * Cell reach into the open game, so they come after Open.
 */
#pragma once

// Shared set-up of the play tests: a runtime with a settable clock, the repo's resources and
// English text tables, an in-memory store, a root canvas with a screen stack, the theme
// manager, and play hooks that record every seam the game screen calls.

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
#include "framework/json/Json.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "framework/ui/stack/UIMod.hpp"
#include "play/DataGame.hpp"
#include "play/GameBoard.hpp"
#include "play/PlayHooks.hpp"
#include "play/RegisterPlayComponents.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace play_test {

// UIMod takes the concrete type as a parameter, so the scene needs a class of its own to add as a
// component; it changes nothing in the stack's behaviour.
class TestMod : public engine::Cloneable<TestMod, fw::UIMod<TestMod>>
{
};

// The puzzle row by row from the top left, with a dot for a blank, so a cell's index is row * 9 +
// column. The solution below uses the same indices: cell 2 is blank here and 4 there.
inline const std::string kQues =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
inline const std::string kAnswer =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

class PlayScene : public ::testing::Test
{
protected:
    static constexpr float kFrame = 1.0f / 60;

    // Declared first, so it is destroyed last and outlives the callbacks kept in the members
    // below.
    engine::Runtime runtime;
    std::filesystem::path dir;
    TestMod* mod = nullptr;
    std::vector<std::string> tips;
    std::vector<std::string> sounds;
    std::vector<std::string> events;
    int settlements = 0;
    int gameOvers = 0;
    int pauseDialogs = 0;
    int interstitials = 0;
    // This flag and the next are the answers the hooks give the game; a test sets them before the
    // step that asks.
    bool videoReady = false;
    bool quickFinish = false;
    std::vector<std::string> videoPlacements;
    game::JsonHandler videoFinish; // the running video's end, for the test to call
    std::function<void()> onSettings;    // what the settings request does besides being seen
    std::function<void()> onPauseDialog; // what the pause request does besides being counted

    /// Records every request of the game screen into the scene.
    class Recorder : public game::PlayHooks
    {
    public:
        explicit Recorder(PlayScene& scene) : s_(scene) {}
        // Looks up the stack at each call, because the recorder is installed before the
        // constructor has created it.
        fw::UIModBase* Stack() override { return s_.mod; }
        void ShowTip(const std::string& t) override { s_.tips.push_back(t); }
        void PlaySound(const std::string& p) override { s_.sounds.push_back(p); }
        void ReportEvent(const std::string& n, const fw::JObjectPtr&) override { s_.events.push_back(n); }
        void ShowSettlement() override { ++s_.settlements; }
        void ShowGameOver(const std::shared_ptr<game::DataGame>&) override { ++s_.gameOvers; }
        void ShowPauseDialog() override
        {
            ++s_.pauseDialogs;
            if (s_.onPauseDialog) {
                s_.onPauseDialog();
            }
        }
        void ShowSettings() override
        {
            if (s_.onSettings) {
                s_.onSettings();
            }
        }
        bool QuickFinishGame() override { return s_.quickFinish; }
        void ShowInterForEnterGame() override { ++s_.interstitials; }
        bool IsVideoReady(const std::string&) override { return s_.videoReady; }
        void ShowVideo(const std::string& placement, game::JsonHandler start, game::JsonHandler finish) override
        {
            s_.videoPlacements.push_back(placement);
            // Reports the start at once but keeps the end, so a test decides when the video
            // finishes by calling videoFinish. A further video replaces the kept handler.
            start(fw::JObject::New());
            s_.videoFinish = std::move(finish);
        }

    private:
        PlayScene& s_;
    };

    PlayScene()
    {
        // Log output stays off unless the environment variable PLAY_TEST_LOG is set, whatever its
        // value.
        engine::Log::SetStderrEnabled(std::getenv("PLAY_TEST_LOG") != nullptr);
        // The folder carries the name of the running test, and whatever an earlier run left there
        // is deleted first. The name of a parameterised test contains a slash, so the parent
        // folders have to be created too.
        dir = std::filesystem::temp_directory_path() /
              ("play-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::Settings s;
        s.dataPath = dir / "data";
        s.resourcesPath = SUDOKU_RESOURCES_DIR;
        engine::Application::Configure(s);
        // Wall-clock time begins at a fixed value, which keeps saved times repeatable; a test
        // changes it by installing another ManualClock.
        runtime.SetClock(std::make_unique<engine::ManualClock>(1700000000));
        engine::Prefs::Open(":memory:");
        engine::Screen::SetSize(1080, 1920);
        // The screen's texts come from the tables, so a key missing from them fails a test.
        fw::Localization::Init(fw::LanguageEnum::en);
        for (const char* table : {"TavoText", "ScriptText", "UITemplateText"}) {
            fw::LocalizedDict::Load(table);
        }

        // The hooks are in place before the first component is created, so no request from the
        // game can miss the recorder.
        game::PlayHooks::Install(std::make_unique<Recorder>(*this));

        fw::TemplateReader::EnsureRegistered();
        game::RegisterPlayComponents();

        engine::GameObject::Create("ThemeManager").AddComponent<game::ThemeManager>();
        auto& root = engine::GameObject::Create("UIRoot");
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        mod = &root.AddComponent<TestMod>();
        // As the menu's stack does: the back key and Enter reach the screen in front.
        mod->ListenToKeys();
        // Runs one frame so that the new components have been through a frame before the test body
        // begins.
        Frames(1);
    }

    ~PlayScene() override
    {
        engine::Prefs::Close();
        engine::Log::SetStderrEnabled(true);
        std::error_code ec;
        // Takes an error code so that a folder that can't be deleted doesn't throw out of the
        // destructor.
        std::filesystem::remove_all(dir, ec);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            runtime.Frame(kFrame);
        }
    }
    // Rounds to the nearest whole frame: 0.35 s becomes 21 frames and 1.5 s becomes 90.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    static std::shared_ptr<game::DataGame> NewGame()
    {
        auto game = std::make_shared<game::DataGame>(game::DataGame::FromSimpleLv({kQues, kAnswer}));
        game->index = 0; // a catalogue puzzle, as the hall loads them
        return game;
    }

    /// Shows the game screen with `data` and lets the reveal run out.
    game::SudokuManager& Open(std::shared_ptr<game::DataGame> data)
    {
        game::GameBoard::Show(std::move(data));
        Frames(2);
        Seconds(1.0f);
        EXPECT_NE(game::GameBoard::Ins, nullptr);
        EXPECT_NE(game::SudokuManager::Ins(), nullptr);
        return *game::SudokuManager::Ins();
    }

    // Queues the event and runs no frame, so the caller must call Frames for it to take effect.
    void Push(engine::InputEvent::Type type, float x, float y) { runtime.InputState().Push({.type = type, .x = x, .y = y}); }
    /// Presses and releases the pointer over an object's centre.
    void Tap(const engine::GameObject& object)
    {
        const engine::Rect r = engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).ScreenBounds();
        const float x = r.x + r.width / 2;
        const float y = r.y + r.height / 2;
        Push(engine::InputEvent::Type::PointerMove, x, y);
        Push(engine::InputEvent::Type::PointerDown, x, y);
        // The press and the release go into separate frames, so one tap moves the game on by two
        // frames.
        Frames(1);
        Push(engine::InputEvent::Type::PointerUp, x, y);
        Frames(1);
    }
    // Presses and releases a key over two frames, with the same modifiers on both events.
    void Key(engine::Key key, unsigned modifiers = engine::ModNone)
    {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::KeyDown;
        e.key = key;
        e.modifiers = modifiers;
        runtime.InputState().Push(e);
        Frames(1);
        e.type = engine::InputEvent::Type::KeyUp;
        runtime.InputState().Push(e);
        Frames(1);
    }
    // Looks up a path below the game screen's root. An unknown path, or no open game screen, marks
    // the test as failed without ending it.
    engine::GameObject& Find(const std::string& path)
    {
        engine::GameObject* screen = game::GameBoard::Ins ? &game::GameBoard::Ins->gameObject() : nullptr;
        engine::GameObject* found = screen ? screen->Find(path) : nullptr;
        if (!found) {
            ADD_FAILURE() << "no object " << path;
            static engine::GameObject* dummy = &engine::GameObject::Create("missing");
            return *dummy;
        }
        return *found;
    }
    // Needs an open game, since the manager is used without a check, and an index from 0 to 80.
    game::Block& Cell(int index) { return *game::SudokuManager::Ins()->blocks[static_cast<size_t>(index)]; }
    /// A player's cell of the puzzle (blank in kQues) with its index.
    static std::vector<int> Blanks()
    {
        // The indices come in ascending order, beginning 2, 3, 5, 6, and tests rely on having at
        // least four of them.
        std::vector<int> out;
        for (int i = 0; i < 81; ++i) {
            if (kQues[static_cast<size_t>(i)] == '.') {
                out.push_back(i);
            }
        }
        return out;
    }
    static int AnswerOf(int index) { return kAnswer[static_cast<size_t>(index)] - '0'; }
    // Takes the digit after the answer, with 9 wrapping round to 1, so the result stays within 1
    // to 9 and never equals the answer: 4 gives 5, and 9 gives 9 % 9 + 1 = 1.
    static int WrongFor(int index) { return AnswerOf(index) % 9 + 1; }
};

} // namespace play_test
