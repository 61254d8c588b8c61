/*
 * Plays the game screen the way a player does, through taps, slides and keys, mixed with direct
 * calls on the board where a test needs to skip the pointer. A test takes a puzzle from NewGame,
 * hands it to Open and keeps its own shared pointer, so it can read digits, notes, mistakes and
 * clock straight from the data the board works on. Effects outside the board, such as the
 * settlement or an interstitial, show up in the counters that the scene's hooks raise. Time moves
 * when a test runs frames, which is why checks on delayed effects come after Seconds or Frames.
 */
#include "PlayTestScene.hpp"

#include "engine/core/Time.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/NumberDragHandler.hpp"
#include "play/Setting.hpp"
#include "common/Defines.hpp"

#include <functional>

namespace play_test {
namespace {

using game::SudokuManager;

class GameBoardTest : public PlayScene
{
};

TEST_F(GameBoardTest, ShowBuildsTheBoardAndFillingEveryCellOpensTheSettlementOnce)
{
    auto data = NewGame();
    auto& board = Open(data);
    ASSERT_EQ(board.blocks.size(), 81u);
    // Cells are numbered row by row but parented by box. Cell 27 is row 3, column 0, which gives
    // box 3; cell 5 is row 0, column 5, which gives box 1.
    EXPECT_EQ(Cell(80).gameObject().Parent()->Name(), "Box8");
    EXPECT_EQ(Cell(27).gameObject().Parent()->Name(), "Box3");
    EXPECT_EQ(Cell(5).gameObject().Parent()->Name(), "Box1");
    EXPECT_EQ(Cell(40).gameObject().Name(), "40");

    // Fills the 51 blanks with their right digits in index order, so the board is solved by the
    // last tap and no mistake is counted.
    for (int i : Blanks()) {
        Tap(Cell(i).gameObject());
        ASSERT_EQ(board.CurrentSelected(), &Cell(i)) << "cell " << i;
        Tap(Find("Column/Pad/" + std::to_string(AnswerOf(i)) + "/Num"));
        // A click on a cell during the completion ripple must not complete the game again.
        if (board.CompletionStarted()) {
            Tap(Cell(0).gameObject());
        }
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_EQ(settlements, 0) << "the settlement waits for the ripple";
    Seconds(3);
    EXPECT_EQ(settlements, 1);
    // A tap on a filled cell and another three seconds give a second settlement the chance to
    // appear, which the unchanged count rules out.
    Tap(Cell(10).gameObject());
    Seconds(3);
    EXPECT_EQ(settlements, 1);
    EXPECT_EQ(data->mistakeSpend, 0);
}

TEST_F(GameBoardTest, ThirdMistakeLocksTheBoardAndOpensGameOverOnce)
{
    auto data = NewGame();
    auto& board = Open(data);
    auto& strip = *Find("Column/Strip").GetComponent<game::NumberDragHandler>();
    const auto blanks = Blanks();
    // The first three blanks are cells 2, 3 and 5 with answers 4, 6 and 8, so the wrong digits
    // tapped are 5, 7 and 9.
    for (int k = 0; k < 3; ++k) {
        board.OnBlockClick(&Cell(blanks[static_cast<size_t>(k)]));
        Tap(Find("Column/Pad/" + std::to_string(WrongFor(blanks[static_cast<size_t>(k)])) + "/Num"));
    }
    EXPECT_EQ(data->mistakeSpend, 3);
    for (const auto& b : game::GameBoard::Ins->numberBtns->Buttons) {
        EXPECT_FALSE(b->enabled());
    }
    // Within the 0.3 s the drag strip still gets events, but the board takes no digit.
    board.OnBlockClick(&Cell(blanks[3]));
    // Puts the strip back to -1, the value it also holds after a slide has ended, before the
    // fourth wrong digit goes straight to the board past the disabled pad buttons.
    strip.currentNumber = -1;
    board.SetNumber(WrongFor(blanks[3]));
    EXPECT_EQ(data->mistakeSpend, 3);
    EXPECT_EQ(data->blocks[static_cast<size_t>(blanks[3])].userAnswer, 0);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_FALSE(board.isGamePause);
    // Comes to 21 frames of 1/60 s, just past the 0.3 s delay. The checks before it see the board
    // locked but not yet paused, and those after it see the dialog counted once.
    Seconds(0.35f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(board.isGamePause);
    EXPECT_TRUE(Cell(2).upperBg->gameObject().activeSelf());
    Seconds(1);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(GameBoardTest, SlidingAlongTheStripEntersEachDigitOnce)
{
    auto data = NewGame();
    auto& board = Open(data);
    board.PencilClick(); // note mode: every entry toggles a note we can count
    board.OnBlockClick(&Cell(2));
    const size_t before = board._batchModifies.size();
    const engine::Rect r = engine::RectTransform::Of(Find("Column/Strip")).ScreenBounds();
    const float y = r.y + r.height / 2;
    // Gives the middle of a digit's ninth of the strip: digit 2 lies 1.5 ninths from the left
    // edge.
    auto at = [&](int digit) { return r.x + (static_cast<float>(digit) - 0.5f) * r.width / 9; };
    Push(engine::InputEvent::Type::PointerMove, at(2), y);
    Push(engine::InputEvent::Type::PointerDown, at(2), y);
    Frames(1);
    // Moves in 20-pixel steps with a frame after each, so many moves fall within one digit's ninth
    // and still have to count as one entry. The first move repeats the starting point, which must
    // not enter that digit again.
    auto slide = [&](float from, float to) {
        const float step = to > from ? 20.0f : -20.0f;
        for (float x = from; (step > 0) ? x <= to : x >= to; x += step) {
            Push(engine::InputEvent::Type::PointerMove, x, y);
            Frames(1);
        }
    };
    slide(at(2), at(5));
    slide(at(5), at(4));
    Push(engine::InputEvent::Type::PointerMove, at(4), r.y - 40); // above the strip: nothing
    Frames(1);
    Push(engine::InputEvent::Type::PointerUp, at(4), r.y - 40);
    Frames(1);
    // The path enters 2, 3, 4, 5 and then 4 again, which makes five modifications. The final move
    // above the strip adds none.
    ASSERT_EQ(board._batchModifies.size(), before + 5);
    EXPECT_EQ(Find("Column/Strip").GetComponent<game::NumberDragHandler>()->currentNumber, -1);
    const auto& notes = data->blocks[2].hintNum;
    // 2, 3, 5 toggled on once; 4 toggled twice (on, then off).
    EXPECT_EQ(notes, (std::vector<bool>{false, true, true, false, true, false, false, false, false}));
}

TEST_F(GameBoardTest, KeysCallTheButtonsOperations)
{
    auto data = NewGame();
    auto& board = Open(data);
    Key(engine::Key::Right);
    EXPECT_EQ(board.CurrentSelected(), &Cell(40)) << "the first arrow selects the centre";
    // Up takes 9 off the index, from 40 to 31, and two steps left lead to 29, a blank cell whose
    // answer is 9.
    Key(engine::Key::Up);
    EXPECT_EQ(board.CurrentSelected(), &Cell(31));
    Key(engine::Key::Left);
    Key(engine::Key::Left);
    EXPECT_EQ(board.CurrentSelected(), &Cell(29));
    // Both 5 and 6 are wrong here. That makes two wrong entries, one short of the third mistake,
    // which would lock the board.
    Key(engine::Key::Num5);
    EXPECT_EQ(data->blocks[29].userAnswer, 5);
    Key(engine::Key::Keypad6);
    EXPECT_EQ(data->blocks[29].userAnswer, 6);
    // Undo goes back one entry, to the 5 that the 6 replaced, and not to an empty cell.
    Key(engine::Key::Z, engine::ModCtrl);
    EXPECT_EQ(data->blocks[29].userAnswer, 5);
    Key(engine::Key::Backspace);
    EXPECT_EQ(data->blocks[29].userAnswer, 0);
    Key(engine::Key::N);
    EXPECT_TRUE(board.PencilOn);
    EXPECT_EQ(Find("Column/Tools/Pencil/State/Label").GetComponent<engine::Text>()->PlainText(), "ON");
    game::Setting::SetExplainHints(false); // H gives the current cell its solution at once
    // The pencil is still on from the N key, so the hint has to write the answer itself and not a
    // note.
    Key(engine::Key::H);
    EXPECT_EQ(data->blocks[29].userAnswer, AnswerOf(29));
    EXPECT_EQ(data->hintAvailable, 2);
    Key(engine::Key::Escape);
    EXPECT_TRUE(board.isGamePause);
    EXPECT_EQ(pauseDialogs, 1);
}

TEST_F(GameBoardTest, AnyScreenOverTheGameStopsTheClockAndItsRemovalRestartsIt)
{
    // The screens laid over the game here know nothing of the board: the game screen's own
    // pause and resume notifications must stop and restart the clock.
    struct Case
    {
        const char* name;
        std::function<void()> open;
    };
    auto& prototype = engine::GameObject::Create("Plain");
    prototype.AddComponent<engine::Image>();
    const std::vector<fw::UITemplatePtr> plain{fw::UITemplate::FromObject("UI/Plain", prototype)};
    const Case cases[] = {
        {"a dialog laid over", [&] { mod->Overlay(plain); }},
        {"a screen covering", [&] { mod->Cover(plain); }},
        {"the settings button",
         [&] {
             // The settings request does nothing in the scene unless onSettings is set, so the
             // case supplies the covering screen before tapping the button.
             onSettings = [&] { mod->Cover(plain); };
             Tap(Find("Column/Top/Settings"));
         }},
        {"the pause button, the dialog closed without its continue button",
         [&] {
             onPauseDialog = [&] { mod->Overlay(plain); };
             Tap(Find("Column/Top/Pause"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = NewGame();
        auto& board = Open(data);
        c.open();
        Frames(1);
        // Read after the other screen has had a frame, so the five seconds that follow are
        // measured from a clock that should already stand.
        const float before = data->timeSpend;
        Seconds(5);
        EXPECT_FLOAT_EQ(data->timeSpend, before) << "the clock stands while the game is under another screen";
        mod->Back(true);
        Frames(1);
        EXPECT_FALSE(board.isGamePause);
        EXPECT_FALSE(Cell(2).upperBg->gameObject().activeSelf()) << "the board is uncovered again";
        Seconds(2);
        EXPECT_NEAR(data->timeSpend, before + 2, 0.1f) << "and runs again once it is on top";
        // Leaves the game, so that the next case opens a board of its own on the same stack.
        Tap(Find("Column/Top/Back"));
        Frames(2);
    }
}

TEST_F(GameBoardTest, TheBackgroundStopsTheClockAndSavesItsLastSecond)
{
    auto data = NewGame();
    Open(data);
    Seconds(1.5f);
    runtime.SetApplicationPaused(true);
    const float before = data->timeSpend;
    const auto saved =
        game::DataGame::FromJson(fw::PlayerPrefsAES::GetString(game::Defines::SavedRandomGameKey));
    EXPECT_FLOAT_EQ(saved.timeSpend, before) << "the saved game has the clock as it stopped";
    // Frames go on running while the application is paused, so it is the pause that must hold the
    // clock, not a lack of frames.
    Seconds(10);
    EXPECT_FLOAT_EQ(data->timeSpend, before) << "the clock stands while the app is in the background";
    runtime.SetApplicationPaused(false);
    Seconds(2);
    EXPECT_NEAR(data->timeSpend, before + 2, 0.1f);
}

TEST_F(GameBoardTest, BackSavesTheGameAndContinuingSoonShowsNoInterstitial)
{
    auto data = NewGame();
    Open(data);
    EXPECT_EQ(interstitials, 1);
    Tap(Find("Column/Top/Back"));
    Frames(2);
    EXPECT_EQ(game::GameBoard::Ins, nullptr);
    const auto saved = std::make_shared<game::DataGame>(
        game::DataGame::FromJson(fw::PlayerPrefsAES::GetString(game::Defines::SavedRandomGameKey)));
    // The clock is set relative to the saved time: coming back after 100 s shows no interstitial,
    // while 400 s further down brings the second one.
    runtime.SetClock(std::make_unique<engine::ManualClock>(saved->saveTime + 100));
    Open(saved);
    EXPECT_EQ(interstitials, 1);
    Tap(Find("Column/Top/Back"));
    Frames(2);
    runtime.SetClock(std::make_unique<engine::ManualClock>(saved->saveTime + 400));
    Open(saved);
    EXPECT_EQ(interstitials, 2);
    // Counts the three openings, including the one that showed no interstitial.
    EXPECT_EQ(game::Setting::EnterGameNum(), 3);
}

} // namespace
} // namespace play_test
