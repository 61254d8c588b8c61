#include "play/GameHistory.hpp"

#include "tests/screens/EndGameScene.hpp"
#include "screens/endgame/GameOverDialog.hpp"
#include "screens/endgame/SettlementBoard.hpp"

namespace endgame_test {
namespace {

using game::GameDifficulty;
using game::GameHistory;

class GameHistoryFlowTest : public EndGameScene
{
protected:
    void HintOnce()
    {
        const int cell = Blanks().front();
        Board().OnBlockClick(Board().blocks[static_cast<size_t>(cell)].Get());
        // An explained hint takes a second press to be used.
        const int before = Board().game->hintAvailable;
        for (int press = 0; press < 3 && Board().game->hintAvailable == before; ++press) {
            Board().GetHint();
            Frames(2);
        }
        ASSERT_EQ(Board().game->hintAvailable, before - 1);
    }
    /// Puts the answer into every cell that lacks it, wrong digits included.
    void SolveAll()
    {
        const auto& blocks = Board().game->blocks;
        for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
            const auto& b = blocks[static_cast<size_t>(i)];
            if (b.trap && b.userAnswer != b.answer) {
                Enter(i, b.answer);
            }
        }
        Seconds(4.0f);
    }
};

TEST_F(GameHistoryFlowTest, WinsAndGivenUpLossesAreKeptOnceEach)
{
    // A win with a hint and a mistake.
    Open(Easy(42));
    Board().game->timeSpend = 200.0f;
    HintOnce();
    const int blank = Blanks().front();
    Enter(blank, WrongFor(blank));
    Enter(blank, AnswerOf(blank));
    SolveAll();
    ASSERT_NE(Shown<game::SettlementBoard>(), nullptr);
    auto records = GameHistory::Load();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].won);
    EXPECT_EQ(records[0].difficulty, GameDifficulty::Easy);
    EXPECT_NEAR(records[0].time, 200.0f, 1.0f);
    EXPECT_EQ(records[0].mistakes, 1);
    EXPECT_EQ(records[0].hints, 1);
    EXPECT_EQ(records[0].date, game::Date::Today());

    // A loss, a second chance, then a win: one record, a win.
    Open(Easy(43));
    MakeThreeMistakes();
    ASSERT_NE(Shown<game::GameOverDialog>(), nullptr);
    EXPECT_EQ(GameHistory::Load().size(), 1u) << "a second chance may still turn it round";
    Click("*/GameOverDialog/Content/Layout/SecondChanceBtn");
    Frames(3);
    ASSERT_EQ(Shown<game::GameOverDialog>(), nullptr);
    SolveAll();
    records = GameHistory::Load();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[1].won);
    EXPECT_EQ(records[1].mistakes, 2);

    // A loss given up by restarting: kept as lost, and the fresh copy counts as a new start.
    Open(Easy(44));
    MakeThreeMistakes();
    Click("*/GameOverDialog/Content/Layout/ReStartBtn");
    records = GameHistory::Load();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_FALSE(records[2].won);
    EXPECT_EQ(records[2].mistakes, 3);
    EXPECT_EQ(GameHistory::Started(GameDifficulty::Easy), 4);

    // A saved game opened again is no new start.
    Seconds(1.2f);
    ASSERT_NE(Board().game->saveTime, 0);
    Board().LoadGame(std::make_shared<game::DataGame>(*Board().game));
    EXPECT_EQ(GameHistory::Started(GameDifficulty::Easy), 4);
}

} // namespace
} // namespace endgame_test
