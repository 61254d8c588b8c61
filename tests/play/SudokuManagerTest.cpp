/*
 * Plays on an opened game screen through SudokuManager's own actions: selecting cells, entering
 * digits and notes, erasing, undoing, asking for hints and pausing. The fixture loads one game
 * record and shares it with the board, so a test acts on the board and then reads the result from
 * the record, the cells on screen, the undo stack or the lists of tips, events and sounds. Cells
 * are numbered row by row from 0 to 80. Time passes when a test runs frames, which drives the
 * clock, its saving and the closing ripple.
 */
#include "PlayTestScene.hpp"

#include "framework/security/PlayerPrefsAES.hpp"
#include "play/Setting.hpp"
#include "common/Defines.hpp"

#include <algorithm>
#include <functional>

namespace play_test {
namespace {

using game::Block;
using game::SudokuManager;

class SudokuManagerTest : public PlayScene
{
protected:
    // The same record the board plays, until a test loads another one; after that, this one no
    // longer shows the board's state.
    std::shared_ptr<game::DataGame> data = NewGame();
    SudokuManager* board = nullptr;

    void SetUp() override { board = &Open(data); }
    void Select(int i) { board->OnBlockClick(&Cell(i)); }
    // Turns neighbour handles into cell numbers, in list order, so the order is checked too. It
    // expects valid handles, as it dereferences each one.
    static std::vector<int> Indexes(const std::vector<engine::Handle<Block>>& list)
    {
        std::vector<int> out;
        for (const auto& b : list) {
            out.push_back(b->index);
        }
        return out;
    }
    const game::Theme& T() { return game::ThemeManager::Current(); }
};

TEST_F(SudokuManagerTest, NeighbourListsFollowBoxRowAndColumn)
{
    // Cell 40 is row 4, column 4 (4 * 9 + 4), and its box starts at 30 (3 * 9 + 3). Each list has
    // eight cells in rising order, without the cell itself.
    EXPECT_EQ(Indexes(Cell(40).boxList), (std::vector<int>{30, 31, 32, 39, 41, 48, 49, 50}));
    EXPECT_EQ(Indexes(Cell(40).rowList), (std::vector<int>{36, 37, 38, 39, 41, 42, 43, 44}));
    EXPECT_EQ(Indexes(Cell(40).colList), (std::vector<int>{4, 13, 22, 31, 49, 58, 67, 76}));
    EXPECT_EQ(Indexes(Cell(80).boxList), (std::vector<int>{60, 61, 62, 69, 70, 71, 78, 79}));
    EXPECT_EQ(Indexes(Cell(0).colList).back(), 72);
}

TEST_F(SudokuManagerTest, TimeStringCases)
{
    // Fractions are cut, not rounded, so 59.99 stays 00:59. Hours appear from 3600 s on: 3725 is
    // 3600 + 2 * 60 + 5. They may outgrow two digits, as 360000 / 3600 is 100.
    const std::vector<std::pair<float, std::string>> cases = {
        {83.5f, "01:23"}, {3725.0f, "01:02:05"}, {59.99f, "00:59"}, {3600.0f, "01:00:00"}, {0.0f, "00:00"},
        {360000.0f, "100:00:00"}};
    for (const auto& [t, text] : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(SudokuManager::GetTimeString(t), text);
    }
}

// Cell 2 (answer 4) and its neighbours: 3 (answer 6, row), 20 (answer 8, box), 74 (column).
struct HighlightCase
{
    const char* name;
    bool duplicate, identical, area;
    int selectCell;            // the current cell
    std::vector<std::pair<int, int>> entries; // cell -> digit put in the record
    int probe;                 // the cell whose background is checked
    int expected;              // 0 normal, 1 selected, 2 highlight, 3 wrong
};

TEST_F(SudokuManagerTest, HighlightTable)
{
    // The identical cases go by a filled cell's answer, not by the digit shown: cell 24 shows 3
    // but its answer is 5, so it lights up with the current 5, while cell 2 shows 5 with the
    // answer 4 and stays normal.
    const std::vector<HighlightCase> cases = {
        {"selected wrong, no aids", false, false, false, 2, {{2, 5}}, 2, 1},
        {"selected wrong, duplicates on", true, false, false, 2, {{2, 5}}, 2, 3},
        {"same digit in the row of a wrong current", true, false, false, 2, {{2, 5}, {3, 5}}, 3, 3},
        {"same given digit in the box of a wrong current", true, false, false, 2, {{2, 5}}, 0, 3},
        {"same digit elsewhere is not a duplicate", true, false, false, 2, {{2, 5}}, 80, 0},
        {"identical: a wrong 3 whose answer is the current 5", false, true, false, 0, {{24, 3}}, 24, 2},
        {"identical: an empty cell whose answer is 5", false, true, false, 0, {}, 24, 0},
        {"identical: a given 5 next to the current 5", false, true, false, 0, {}, 4 * 9 + 4, 0},
        {"identical: a wrong 5 whose answer is 4", false, true, false, 0, {{2, 5}}, 2, 0},
        {"area: row of the selection", false, false, true, 40, {}, 36, 2},
        {"area: box of the selection", false, false, true, 40, {}, 30, 2},
        {"area off: row stays normal", false, false, false, 40, {}, 36, 0},
        {"the selection itself", false, false, true, 40, {}, 40, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::Setting::SetHighlightDuplicate(c.duplicate);
        game::Setting::SetHighlightIdenticalNumbers(c.identical);
        game::Setting::SetHighlightDisplayArea(c.area);
        auto fresh = NewGame();
        for (const auto& [cell, digit] : c.entries) {
            // Written straight into the record, so no mistake, undo step or note removal comes
            // with it.
            fresh->blocks[static_cast<size_t>(cell)].userAnswer = digit;
        }
        board->LoadGame(fresh);
        Seconds(1);
        Select(c.selectCell);
        // The order must follow the numbers in HighlightCase::expected, which index this array.
        const engine::Color colors[] = {T().boxNormalColor, T().boxSelectedColor, T().boxHighlight, T().boxWithWorngNum};
        EXPECT_EQ(Cell(c.probe).bg->color(), colors[c.expected]);
    }
}

TEST_F(SudokuManagerTest, WrongDigitIsUnderlinedAndColouredRightDigitIsAccent)
{
    Select(2);
    board->SetNumber(5);
    EXPECT_TRUE(Cell(2).wrongMark->gameObject().activeSelf());
    EXPECT_EQ(Cell(2).lbl->color(), T().wroungNumColor);
    board->SetNumber(4);
    EXPECT_FALSE(Cell(2).wrongMark->gameObject().activeSelf());
    EXPECT_EQ(Cell(2).lbl->color(), T().rightNumColor);
    EXPECT_EQ(Cell(0).lbl->color(), T().defultNumColor);
}

TEST_F(SudokuManagerTest, EntryRemovesNotesAroundInOneUndoStep)
{
    // Cell 2 (row 0, box 0). Notes 4 in row neighbours 3 and 5, box neighbour 19 (also not in the
    // row), and cell 20 is in the box AND in... column 2: recorded once.
    for (int i : {3, 5, 19, 20}) {
        // Notes are stored from 0, so index 3 is the note for digit 4.
        data->blocks[static_cast<size_t>(i)].hintNum[3] = true;
    }
    data->blocks[20].hintNum[0] = true;
    board->UpdateAllBlockUI(false);
    const size_t before = board->_batchModifies.size();
    Select(2);
    board->SetNumber(4);
    ASSERT_EQ(board->_batchModifies.size(), before + 1);
    const auto& step = board->_batchModifies.back();
    // The entry in cell 2 plus the four neighbours; cell 20 is in both the box and the column list
    // and must not be recorded twice.
    ASSERT_EQ(step.Modifies.size(), 5u);
    EXPECT_EQ(step.Modifies[0].index, 2);
    for (int i : {3, 5, 19, 20}) {
        EXPECT_FALSE(data->blocks[static_cast<size_t>(i)].hintNum[3]) << i;
    }
    EXPECT_TRUE(data->blocks[20].hintNum[0]);
    board->OnUndoAction();
    EXPECT_EQ(data->blocks[2].userAnswer, 0);
    for (int i : {3, 5, 19, 20}) {
        EXPECT_TRUE(data->blocks[static_cast<size_t>(i)].hintNum[3]) << i;
    }
    EXPECT_EQ(board->CurrentSelected(), &Cell(2));
}

TEST_F(SudokuManagerTest, FourEntryStepFromTwoRowAndOneBoxNeighbour)
{
    // Digit 4 into cell 2: notes in row cells 3 and 6, box cell 19.
    for (int i : {3, 6, 19}) {
        data->blocks[static_cast<size_t>(i)].hintNum[3] = true;
    }
    Select(2);
    board->SetNumber(4);
    EXPECT_EQ(board->_batchModifies.back().Modifies.size(), 4u);
    board->OnUndoAction();
    for (int i : {3, 6, 19}) {
        EXPECT_TRUE(data->blocks[static_cast<size_t>(i)].hintNum[3]);
    }
}

TEST_F(SudokuManagerTest, NoteOnADigitRemovesItAndUndoBringsItBack)
{
    Select(2);
    board->SetNumber(4);
    // From here on digits go in as notes, so the 7 below replaces the placed 4 in the same step,
    // and one undo restores it.
    board->PencilClick();
    EXPECT_EQ(Cell(0).gameObject().activeSelf(), true);
    board->SetNumber(7);
    EXPECT_EQ(data->blocks[2].userAnswer, 0);
    EXPECT_TRUE(data->blocks[2].hintNum[6]);
    board->OnUndoAction();
    EXPECT_EQ(data->blocks[2].userAnswer, 4);
    EXPECT_FALSE(data->blocks[2].hintNum[6]);
}

TEST_F(SudokuManagerTest, MistakesCountPerWrongChange)
{
    std::vector<int> announced;
    board->MisTakeNumChanged.AddListener([&](int m) { announced.push_back(m); });
    Select(2);
    board->SetNumber(5);
    board->SetNumber(5); // same digit again: nothing
    EXPECT_EQ(data->mistakeSpend, 1);
    board->SetNumber(6);
    EXPECT_EQ(data->mistakeSpend, 2);
    // Undo brings back the wrong 5 but neither counts it again nor takes a mistake off.
    board->OnUndoAction();
    EXPECT_EQ(data->blocks[2].userAnswer, 5);
    EXPECT_EQ(data->mistakeSpend, 2);
    // Listeners hear of changes alone: the repeated 5 and the undo announce nothing.
    EXPECT_EQ(announced, (std::vector<int>{1, 2}));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Audio/sound_error"), 2);
}

TEST_F(SudokuManagerTest, RefusedActionsPushNoStepAndTip)
{
    const size_t before = board->_batchModifies.size();
    Select(0); // a given cell
    board->SetNumber(3);
    board->EraserClick();
    Select(2);
    board->EraserClick(); // empty, no notes
    EXPECT_EQ(board->_batchModifies.size(), before);
    // A digit on a given cell, the eraser on a given cell and the eraser on an empty one: three
    // refusals, three tips.
    ASSERT_EQ(tips.size(), 3u);
    while (!board->_batchModifies.empty()) {
        board->OnUndoAction();
    }
    tips.clear();
    board->OnUndoAction();
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(SudokuManagerTest, LoadingAGameStartsAnEmptyUndoStack)
{
    // Right digits entered and erased again leave steps that would write them back: after a
    // load those must not reach the new record (a restarted puzzle would show them for free).
    struct Case
    {
        const char* name;
        // Gets the record just played, which the continue case copies and the other two ignore.
        std::function<std::shared_ptr<game::DataGame>(const game::DataGame& played)> next;
    };
    const Case cases[] = {
        {"restart: a fresh copy of the same puzzle", [](const game::DataGame&) { return NewGame(); }},
        {"continue: the saved copy of the played game",
         [](const game::DataGame& played) {
             // The round trip through JSON gives a separate record with the same contents, as a
             // saved game would.
             return std::make_shared<game::DataGame>(game::DataGame::FromJson(played.ToJson()->ToString()));
         }},
        {"daily: another puzzle",
         [](const game::DataGame&) {
             auto daily = NewGame();
             daily->difficulty = game::GameDifficulty::Daily;
             daily->date = {2026, 3, 7};
             return daily;
         }},
    };
    const std::vector<int> cells = {Blanks()[0], Blanks()[1], Blanks()[2]};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->LoadGame(NewGame());
        for (int i : cells) {
            Select(i);
            board->SetNumber(AnswerOf(i));
            board->EraserClick();
        }
        ASSERT_EQ(board->_batchModifies.size(), 6u);
        // Made before LoadGame, because the continue case needs the record the board still holds.
        auto next = c.next(*board->game);
        board->LoadGame(next);
        EXPECT_TRUE(board->_batchModifies.empty());
        tips.clear();
        for (int n = 0; n < 3; ++n) {
            board->OnUndoAction();
        }
        EXPECT_EQ(tips.size(), 3u) << "each undo finds nothing to undo";
        for (int i : cells) {
            EXPECT_EQ(next->blocks[static_cast<size_t>(i)].userAnswer, 0) << i;
        }
    }
}

TEST_F(SudokuManagerTest, PadCountsAndCompletedDigitDisablesItsButton)
{
    // Digit 4 still to place in every blank whose answer is 4; fill them, one wrong 4 elsewhere.
    int wrongCell = -1;
    for (int i : Blanks()) {
        if (AnswerOf(i) == 4) {
            Select(i);
            board->SetNumber(4);
        } else if (wrongCell < 0) {
            wrongCell = i;
        }
    }
    // LowerNumbers starts with digit 1, so index 3 belongs to 4; its button is looked up through
    // its parents.
    auto* button = board->LowerNumbers[3]->gameObject().GetComponentInParent<engine::Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(board->GetCurNumLeftNum(4), 0);
    Select(wrongCell);
    board->SetNumber(4);
    // All 4s on the board count, right or wrong: nine right ones and this one make ten, and 9 - 10
    // is -1.
    EXPECT_EQ(board->GetCurNumLeftNum(4), -1);
    EXPECT_FALSE(button->interactable()) << "a wrong 4 does not count against the right ones";
    EXPECT_EQ(Find("Column/Pad/4/Count").GetComponent<engine::Text>()->PlainText(), "-1");
}

TEST_F(SudokuManagerTest, HintCases)
{
    game::Setting::SetExplainHints(false); // the classic hint: the current cell's solution
    // Given cell: a tip, nothing spent, the event still reported.
    Select(0);
    events.clear();
    board->GetHint();
    EXPECT_EQ(data->hintAvailable, 2 + 1);
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "点击提示"), 1);

    // Wrong digit: replaced, no mistake added.
    Select(2);
    board->SetNumber(5);
    board->GetHint();
    EXPECT_EQ(data->blocks[2].userAnswer, 4);
    // This one mistake comes from entering 5, not from the hint that corrected it.
    EXPECT_EQ(data->mistakeSpend, 1);
    EXPECT_EQ(data->hintAvailable, 2);

    // Already right: nothing.
    tips.clear();
    board->GetHint();
    EXPECT_EQ(data->hintAvailable, 2);
    EXPECT_TRUE(tips.empty());

    // Down to 0 on empty cells: the counter shows 0 and the video mark appears.
    Select(3);
    board->GetHint();
    Select(5);
    board->GetHint();
    // The budget began at 3: one went on cell 2 and one each on cells 3 and 5.
    EXPECT_EQ(data->hintAvailable, 0);
    EXPECT_FALSE(board->hintCountObj->activeSelf());
    EXPECT_TRUE(board->hintAdIconObj->activeSelf());

    // No video ready: tip only, no event.
    events.clear();
    tips.clear();
    board->GetHint();
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(videoPlacements.empty());

    // Video ready, finished with Status true / false / missing.
    videoReady = true;
    // The success comes last: a gained hint would let the next GetHint spend it instead of asking
    // for a video.
    const std::vector<std::pair<fw::JObjectPtr, int>> outcomes = {
        {fw::JObject::Parse(R"({"Status":false})"), 0}, {fw::JObject::New(), 0}, {nullptr, 0},
        {fw::JObject::Parse(R"({"Status":true})"), 1}};
    for (const auto& [result, hints] : outcomes) {
        SCOPED_TRACE(result ? result->ToString() : "none");
        board->GetHint();
        EXPECT_TRUE(board->isGamePause);
        ASSERT_TRUE(videoFinish);
        // Moved out and cleared before it runs, so the next round's ASSERT_TRUE can pass only if a
        // new video was asked for.
        auto finish = std::move(videoFinish);
        videoFinish = nullptr;
        finish(result);
        EXPECT_FALSE(board->isGamePause);
        EXPECT_EQ(data->hintAvailable, hints);
    }
    EXPECT_EQ(videoPlacements.back(), "GetHint");
    EXPECT_TRUE(board->hintCountObj->activeSelf());
    // No frame has run since the callback, so the clock's periodic save cannot be what stored the
    // gained hint.
    const auto saved = game::DataGame::FromJson(fw::PlayerPrefsAES::GetString(game::Defines::SavedRandomGameKey));
    EXPECT_EQ(saved.hintAvailable, 1);
}

TEST_F(SudokuManagerTest, QuickFinishFillsTheFirst75Cells)
{
    quickFinish = true;
    int filled = 0;
    for (int i : Blanks()) {
        filled += i < 75 ? 1 : 0;
    }
    // With quickFinish set, the eraser fills the blanks among cells 0 to 74 and leaves those in
    // the last six, 75 to 80.
    board->EraserClick();
    EXPECT_EQ(data->hintAvailable, 100 - filled);
    for (int i : Blanks()) {
        EXPECT_EQ(data->blocks[static_cast<size_t>(i)].userAnswer != 0, i < 75) << i;
    }
}

TEST_F(SudokuManagerTest, ClockSavesOnceASecondAndStopsWhenPaused)
{
    // Removes any earlier save, so that a key seen further down comes from the running clock.
    fw::PlayerPrefsAES::DeleteKey(game::Defines::SavedRandomGameKey);
    const float start = data->timeSpend;
    // 30 frames are half a second, too early for a save; with 40 more the clock has passed 1 s.
    Frames(30);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));
    Frames(40);
    EXPECT_TRUE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));
    EXPECT_NEAR(data->timeSpend - start, 70 * kFrame, 1e-3);
    EXPECT_EQ(Find("Column/Info/Clock").GetComponent<engine::Text>()->PlainText(),
              SudokuManager::GetTimeString(data->timeSpend));

    board->PauseGame();
    EXPECT_TRUE(Cell(2).upperBg->gameObject().activeSelf());
    fw::PlayerPrefsAES::DeleteKey(game::Defines::SavedRandomGameKey);
    const float paused = data->timeSpend;
    Seconds(3);
    EXPECT_EQ(data->timeSpend, paused);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));
}

// An idle screen sleeps between frames: the running clock asks for the frame in which its
// shown second changes, so it neither lags nor skips a second; a paused board asks for none.
TEST_F(SudokuManagerTest, TheRunningClockAsksForAFrameWhenItsShownSecondChanges)
{
    Frames(1);
    // A quarter second before 42; one frame of 1/60 s later about 0.233 s remain, and the next
    // wake-up should be due then.
    data->timeSpend = 41.75f;
    Frames(1); // the clock now reads 41.75 s plus one frame
    const double toNext = 42.0 - static_cast<float>(data->timeSpend);
    auto due = runtime.SecondsToNextRoutine();
    ASSERT_TRUE(due.has_value());
    EXPECT_GT(*due, toNext - 1e-3);
    EXPECT_LT(*due, toNext + 0.01);

    board->PauseGame();
    Frames(1);
    Seconds(1); // what was asked before the pause has come and gone
    due = runtime.SecondsToNextRoutine();
    // A running clock would ask for a frame within a second, so a request more than 1.5 s away
    // belongs to something else. The message reads *due only on failure, when it holds a value.
    EXPECT_TRUE(!due.has_value() || *due > 1.5) << *due;
}

// Closing the game between two once-a-second saves keeps the time played up to the close.
TEST_F(SudokuManagerTest, LeavingTheAppSavesTheClockUnlessTheBoardIsPaused)
{
    Frames(70); // one periodic save at 1 s, then 0.17 s more
    runtime.SendApplicationPause(true);
    auto saved = SudokuManager::LoadSavedGame(std::string(game::Defines::SavedRandomGameKey));
    ASSERT_NE(saved, nullptr);
    // Equal to the present clock, not to the value of the periodic save 0.17 s earlier.
    EXPECT_FLOAT_EQ(saved->timeSpend, data->timeSpend);

    board->PauseGame();
    fw::PlayerPrefsAES::DeleteKey(game::Defines::SavedRandomGameKey);
    runtime.SendApplicationPause(true);
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey(game::Defines::SavedRandomGameKey));
}

TEST_F(SudokuManagerTest, SolvedRecordWithoutSelectionCompletesFromTheCentre)
{
    auto solved = NewGame();
    for (auto& b : solved->blocks) {
        b.userAnswer = b.answer;
    }
    // Cleared first, so the load has no selected cell to start the completion from.
    board->SetCurrentSelected(nullptr);
    board->LoadGame(solved);
    EXPECT_EQ(board->CurrentSelected(), &Cell(40));
    // Pausing and redrawing while the ripple runs must not start a second completion; the
    // settlement count below has to stay at 1.
    board->PauseGame();  // a redraw during the ripple
    board->isGamePause = false;
    board->UpdateAllBlockUI(false);
    Seconds(2);
    EXPECT_EQ(settlements, 1);
}

} // namespace
} // namespace play_test
