#pragma once

// Shared set-up of the end-of-game screen tests: the program's own start-up in the menu scene
// (its screen stack, the client over a scripted host whose rewarded videos answer as each test
// says, the hall), with the repo's resources and text tables.

#include "app/Driver.hpp"
#include "common/GameMainData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/localization/RegisterLocalizationComponents.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "framework/ui/stack/UIMod.hpp"
#include "framework/ui/stack/UIPage.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "framework/ui/templates/UITemplate.hpp"
#include "play/DataGame.hpp"
#include "play/GameBoard.hpp"
#include "play/LvUtil.hpp"
#include "play/PlayHooks.hpp"
#include "play/RegisterPlayComponents.hpp"
#include "play/SudokuManager.hpp"
#include "play/ThemeManager.hpp"
#include "screens/dialogs/RegisterDialogComponents.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"
#include "screens/hall/HallBoard.hpp"
#include "screens/hall/RegisterHallComponents.hpp"
#include "screens/statistics/StatisData.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"
#include "startup/MenuStart.hpp"
#include "startup/ModMenu.hpp"
#include "tests/screens/MenuSceneFixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace endgame_test {

class EndGameScene : public screens_test::MenuSceneFixture
{
protected:
    /// Noon of 15 June 2026, UTC.
    static constexpr std::int64_t kNoon = 1781524800;

    game::ModMenu* mod = nullptr;
    engine::ManualClock* clock = nullptr;
    std::vector<std::string> tips;
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::vector<bool> musicMutes;
    int reviews = 0;
    std::vector<game::Date> animDates;
    bool supportReview = true;
    /// The "Status" the scripted host's rewarded video answers with; none: the host never finishes.
    std::optional<std::string> videoAnswer = R"({"Status":true})";
    bool videoReady = true;

    /// The game's hooks, with the toast, sounds, music, events and the ways out recorded.
    class Recorder : public game::GameHooks
    {
    public:
        explicit Recorder(EndGameScene& scene) : s_(scene) {}
        void ShowTip(const std::string& t) override { s_.tips.push_back(t); }
        void PlaySound(const std::string& p) override { s_.sounds.push_back(p); }
        void SetMusicMute(bool mute) override { s_.musicMutes.push_back(mute); }
        void ReportEvent(const std::string& n, const fw::JObjectPtr& p) override
        {
            s_.events.push_back(n + (p ? " " + p->ToString() : std::string()));
        }
        bool QuickFinishGame() override { return false; }
        void ShowReview() override { ++s_.reviews; }
        void SetDailyAnimDate(const game::Date& d) override { s_.animDates.push_back(d); }
        bool SupportReview() override { return s_.supportReview; }

    private:
        EndGameScene& s_;
    };

    void SetUp() override
    {
        MenuSceneFixture::SetUp();
        engine::Log::SetStderrEnabled(std::getenv("ENDGAME_TEST_LOG") != nullptr);
        auto manual = std::make_unique<engine::ManualClock>(kNoon);
        clock = manual.get();
        runtime->SetClock(std::move(manual));

        game::PlayHooks::Install(std::make_unique<Recorder>(*this));

        host->On("isVideoAdsReady", [this](tests::ScriptedHost&, const engine::HostArgs&) { return engine::HostValue(videoReady); });
        host->On("showVideoAds", [this](tests::ScriptedHost& h, const engine::HostArgs& args) {
            h.PostCallback(args[1].AsInt(), "{}");
            if (videoAnswer) {
                h.PostCallback(args[2].AsInt(), *videoAnswer);
            }
            return engine::HostValue();
        });

        game::RegisterMenuScene();
        fw::RegisterLocalizationComponents();
        game::RegisterPlayComponents();
        game::RegisterDialogComponents();
        game::RegisterHallComponents();
        game::RegisterEndGameComponents();
        // The menu scene as the game builds it: the screen fit (the bars beside the play area
        // in landscape), the curtain, the waiting indicator.
        game::InstallDialogsInMenuScene();

        // The program's start-up: the menu scene, its module, the client with the scripted
        // host, then the hall.
        runtime->Scenes().LoadSceneNow("Menu");
        Frames(5);
        EXPECT_TRUE(game::Client::IsInited());
        mod = game::ModMenu::Ins();
        EXPECT_NE(mod, nullptr);
        driver.emplace(*runtime);
        hall = game::HallBoard::Group();
        EXPECT_NE(hall, nullptr) << "the start-up shows the hall";
        Frames(2);
    }

    static std::shared_ptr<game::DataGame> Easy(int index = 1234)
    {
        return std::make_shared<game::DataGame>(game::LvUtil::LoadLevel(game::GameDifficulty::Easy, index));
    }
    static std::shared_ptr<game::DataGame> Daily(const game::Date& date)
    {
        return std::make_shared<game::DataGame>(game::LvUtil::LoadDaily(date));
    }

    /// Opens the game screen with `data` and lets the reveal run out.
    game::SudokuManager& Open(std::shared_ptr<game::DataGame> data)
    {
        game::GameBoard::Show(std::move(data));
        Seconds(1.5f);
        EXPECT_NE(game::GameBoard::Ins, nullptr);
        EXPECT_NE(game::SudokuManager::Ins(), nullptr);
        return *game::SudokuManager::Ins();
    }

    game::SudokuManager& Board() { return *game::SudokuManager::Ins(); }

    /// The blanks of the board's puzzle, in order.
    std::vector<int> Blanks()
    {
        std::vector<int> out;
        const auto& blocks = Board().game->blocks;
        for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
            if (blocks[static_cast<size_t>(i)].trap && blocks[static_cast<size_t>(i)].userAnswer == 0) {
                out.push_back(i);
            }
        }
        return out;
    }

    void Enter(int cell, int digit)
    {
        Board().OnBlockClick(Board().blocks[static_cast<size_t>(cell)].Get());
        Board().SetNumber(digit);
    }
    int AnswerOf(int cell) { return Board().game->blocks[static_cast<size_t>(cell)].answer; }
    int WrongFor(int cell) { return AnswerOf(cell) % 9 + 1; }

    /// Three wrong digits and the 0.3 s until the game-over dialog opens.
    void MakeThreeMistakes()
    {
        const auto blanks = Blanks();
        for (int i = 0; i < 3; ++i) {
            Enter(blanks[static_cast<size_t>(i)], WrongFor(blanks[static_cast<size_t>(i)]));
        }
        Seconds(0.5f);
    }

    /// Fills every blank with its answer and lets the completion wave open the settlement.
    void Solve()
    {
        for (int cell : Blanks()) {
            Enter(cell, AnswerOf(cell));
        }
        Seconds(4.0f);
    }

    /// The names of the screens of the top page's groups, bottom first ("UI/GameBoard").
    [[nodiscard]] std::vector<std::string> TopGroups() const
    {
        std::vector<std::string> names;
        if (fw::UIPage* page = mod->TopPage()) {
            for (const auto& group : page->Groups) {
                for (const auto& item : group->Items) {
                    names.push_back(item.Template ? item.Template->Path() : std::string());
                }
            }
        }
        return names;
    }

    template <typename T>
    T* Shown()
    {
        for (T* screen : mod->gameObject().GetComponentsInChildren<T>(false)) {
            return screen;
        }
        return nullptr;
    }

    fw::UIGroup* hall = nullptr;
};

} // namespace endgame_test
