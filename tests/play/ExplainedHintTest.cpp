/*
 * Plays the two-press hint on an open board: the first press explains a step for free, the second
 * carries it out and spends a hint. In between, the step waits in board->explainedHint, and
 * putting the card away empties it. The tests compare the card's text, the cell colours and the
 * game data that the board writes to. Two more tests cover the rating card and, without a scene,
 * the words each language has for the techniques.
 */
#include "PlayTestScene.hpp"

#include "framework/localization/LocalizedUtil.hpp"
#include "play/HintText.hpp"
#include "play/Setting.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace play_test {
namespace {

using game::SudokuManager;

class ExplainedHintTest : public PlayScene
{
protected:
    // Shared with the board, so the tests read its changes here and can also set up a state, such
    // as no hints left.
    std::shared_ptr<game::DataGame> data = NewGame();
    SudokuManager* board = nullptr;

    void SetUp() override { board = &Open(data); }
    std::string PanelText(const char* child) { return Find(std::string("Column/HintPanel/") + child).GetComponent<engine::Text>()->PlainText(); }
    bool PanelShown() { return Find("Column/HintPanel").activeSelf(); }
    int Hints() const { return static_cast<int>(data->hintAvailable); }
    // Counts the hint event in the log. It is sent when a hint is spent, not when one is
    // explained, so it should match the drop in hintAvailable.
    int Events() const { return static_cast<int>(std::count(events.begin(), events.end(), "点击提示")); }
    // Only the cells are serialized, so the comparison catches a changed digit or note but not the
    // running clock.
    std::string BoardText() const { return data->ToJson()->Item("blocks")->ToString(); }
};

TEST_F(ExplainedHintTest, TheFirstPressExplainsForFreeTheSecondPlacesIt)
{
    const std::string before = BoardText();
    board->OnBlockClick(&Cell(80)); // its row, column and box would be tinted
    Tap(Find("Column/Tools/Hint"));
    ASSERT_TRUE(PanelShown());
    ASSERT_TRUE(board->explainedHint.has_value());
    // A copy, because the second press and the undo below may change or clear the board's own.
    const sudoku::StepDetail step = board->explainedHint->step;
    // The step's words come from the English tables.
    EXPECT_EQ(PanelText("Title"), fw::LocalizedUtil::T("Hint_" + std::string(game::HintText::KeyOf(step.technique)) + "_Name"));
    EXPECT_EQ(PanelText("More"), "Tap Hint again for the result");
    EXPECT_EQ(BoardText(), before);
    EXPECT_EQ(Hints(), 3);
    EXPECT_EQ(Events(), 0);
    // A negative cell means a step that only removes notes; the cell is used as an index below, so
    // the test stops here in that case.
    ASSERT_GE(step.cell, 0) << "the opening step of this puzzle is a single";
    EXPECT_EQ(step.digit, AnswerOf(step.cell));
    EXPECT_NE(Cell(step.cell).bg->color(), game::ThemeManager::Current().boxNormalColor);
    // Cells the step does not name are drawn plain, whatever the selection would tint.
    for (int i = 0; i < 81; ++i) {
        // A step names cells directly or through its units, which are indices into
        // Geometry::Units(), where each entry lists the cells of one unit.
        const bool named = std::find(step.cells.begin(), step.cells.end(), i) != step.cells.end() ||
                           std::any_of(step.units.begin(), step.units.end(), [i](int u) {
                               const auto& unit = sudoku::Geometry::Units()[static_cast<size_t>(u)];
                               return std::find(unit.begin(), unit.end(), i) != unit.end();
                           });
        if (!named) {
            EXPECT_EQ(Cell(i).bg->color(), game::ThemeManager::Current().boxNormalColor) << i;
        }
    }

    Tap(Find("Column/Tools/Hint"));
    EXPECT_EQ(data->blocks[static_cast<size_t>(step.cell)].userAnswer, step.digit);
    EXPECT_EQ(Hints(), 2);
    EXPECT_EQ(Events(), 1);
    EXPECT_EQ(board->CurrentSelected(), &Cell(step.cell));
    // The card stays open after placing, with the result in place of the invitation to tap again.
    EXPECT_EQ(PanelText("More"), fw::LocalizedUtil::T("Hint_Result_Place", step.digit, game::HintText::CellName(step.cell)));
    // Undo takes the digit back, not the spent hint, and puts the card away.
    board->OnUndoAction();
    // The undo was called directly on the board, not through a tap, so a frame is run before the
    // card is looked at.
    Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Hints(), 2);
}

TEST_F(ExplainedHintTest, AWrongDigitIsPointedOutFirstAndTheSecondPressMendsIt)
{
    // Cell 40 is 40 / 9 = 4 and 40 % 9 = 4 counted from 0, hence "row 5, column 5" in the text
    // below.
    board->OnBlockClick(&Cell(40));
    board->SetNumber(WrongFor(40));
    // Selecting another cell shows that the hint finds the wrong digit by itself and does not
    // depend on the selection.
    board->OnBlockClick(&Cell(2));
    board->GetHint();
    Frames(1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(PanelText("Title"), "A wrong digit");
    EXPECT_EQ(PanelText("Reason"), "The " + std::to_string(WrongFor(40)) + " in row 5, column 5 is not right: fix it first");
    EXPECT_EQ(Cell(40).bg->color(), game::ThemeManager::Current().boxWithWorngNum);
    board->GetHint();
    EXPECT_EQ(data->blocks[40].userAnswer, AnswerOf(40));
    // The one mistake is the wrong entry itself; mending it adds none but costs a hint, 3 to 2.
    EXPECT_EQ(data->mistakeSpend, 1);
    EXPECT_EQ(Hints(), 2);
}

TEST_F(ExplainedHintTest, AChangeOrATapOnTheCardPutsItAway)
{
    board->GetHint();
    Frames(1);
    ASSERT_TRUE(PanelShown());
    Tap(Find("Column/HintPanel"));
    EXPECT_FALSE(PanelShown());
    // The stored step has to go along with the card. If it stayed, the next press would count as
    // the second one and place a digit without explaining it.
    EXPECT_FALSE(board->explainedHint.has_value());
    board->GetHint();
    Frames(1);
    ASSERT_TRUE(PanelShown());
    board->OnBlockClick(&Cell(2));
    // In notes mode the 1 goes in as a note. Even that outdates the explanation, since steps are
    // reasoned from the notes as well as the digits.
    board->PencilClick();
    board->SetNumber(1);
    Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Hints(), 3);
}

TEST_F(ExplainedHintTest, WithoutHintsLeftTheExplanationIsStillFreeAndPlacingAsksForABreak)
{
    data->hintAvailable = 0;
    // The count was changed behind the board's back, so the display is refreshed by hand; tips are
    // cleared so that only those from the presses count.
    board->UpdateUI();
    tips.clear();
    board->GetHint();
    EXPECT_TRUE(board->explainedHint.has_value());
    EXPECT_TRUE(tips.empty());
    board->GetHint(); // no break ready: the classic tip, nothing placed
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(Events(), 0);
    // The refused press leaves the explanation open and unspent, so the player can still read it.
    EXPECT_TRUE(board->explainedHint.has_value());
    EXPECT_FALSE(board->explainedResult);
}

TEST_F(ExplainedHintTest, TakingEveryHintSolvesTheBoardWithoutAMistake)
{
    // More than the loop can use: at most 200 rounds, each spending one hint.
    data->hintAvailable = 500;
    int eliminations = 0;
    // The bound ends the test with a failure rather than a hang if the hints stop making progress.
    for (int guard = 0; guard < 200 && !board->IsSolved(); ++guard) {
        board->GetHint();
        ASSERT_TRUE(board->explainedHint.has_value());
        // Copied before the second press, which carries the step out and may replace it.
        const sudoku::ExplainedHint hint = *board->explainedHint;
        board->GetHint();
        if (hint.step.cell < 0) {
            ++eliminations;
            // Each removal pairs a cell with a mask in which bit d - 1 stands for digit d. Removed
            // digits must be gone from the notes, while the answer must still be there: an answer
            // of 4 is tested with 1 << 3.
            for (const auto& [cell, removed] : hint.step.removals) {
                const auto notes = game::DataBlock::BitsOf(data->blocks[static_cast<size_t>(cell)].hintNum);
                EXPECT_EQ(notes & removed, 0) << cell;
                EXPECT_NE(notes & (1U << (AnswerOf(cell) - 1)), 0U) << cell;
            }
        }
    }
    EXPECT_TRUE(board->IsSolved());
    EXPECT_EQ(data->mistakeSpend, 0);
    // One event for each hint spent, whether it placed a digit or removed notes.
    EXPECT_EQ(Events(), 500 - Hints());
    (void)eliminations; // this easy puzzle may need none; the sudoku tests walk harder ones
}

TEST_F(ExplainedHintTest, TheDifficultyLabelOpensTheGradersRatingOfThePuzzle)
{
    ASSERT_FALSE(Find("Column/RatingCard").activeSelf());
    Tap(Find("Column/Top/Mode/Tap"));
    ASSERT_TRUE(Find("Column/RatingCard").activeSelf());
    // Rates the puzzle's givens separately from the game, so the card is compared with the
    // solver's own result.
    sudoku::Cells givens{};
    sudoku::Geometry::Parse(kQues, givens);
    const sudoku::Rating rating = sudoku::LogicalSolver::Rate(givens);
    char score[16];
    std::snprintf(score, sizeof score, "%.2f", rating.score);
    auto text = [&](const char* child) { return Find(std::string("Column/RatingCard/") + child).GetComponent<engine::Text>()->PlainText(); };
    EXPECT_EQ(text("Title"), "Rating " + std::string(score));
    EXPECT_EQ(text("Hardest"), "Hardest step: " + fw::LocalizedUtil::T("Hint_" + std::string(game::HintText::KeyOf(rating.hardest)) + "_Name"));
    const std::string counts = text("Counts");
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(counts.rfind("Steps: Naked single × " + std::to_string(rating.uses[0]), 0), 0u) << counts;
    int listed = 0;
    for (int t = 0; t < sudoku::kTechniqueCount; ++t) {
        listed += rating.uses[static_cast<size_t>(t)] > 0 ? 1 : 0;
    }
    // Techniques with no uses are left out, and n listed ones are joined by n - 1 commas.
    EXPECT_EQ(static_cast<int>(std::count(counts.begin(), counts.end(), ',')), listed - 1);
    // The label again, or the card itself, closes it; a new game opens without it.
    Tap(Find("Column/Top/Mode/Tap"));
    EXPECT_FALSE(Find("Column/RatingCard").activeSelf());
    Tap(Find("Column/Top/Mode/Tap"));
    game::GameBoard::Ins->OnUIShowArgs(NewGame());
    EXPECT_FALSE(Find("Column/RatingCard").activeSelf());
}

TEST(HintTextTablesTest, EveryTechniqueHasItsWordsInEveryLanguageAndAStyle)
{
    std::set<std::string> keys;
    for (int t = 0; t < sudoku::kTechniqueCount; ++t) {
        const auto technique = static_cast<sudoku::Technique>(t);
        const std::string key(game::HintText::KeyOf(technique));
        EXPECT_FALSE(key.empty());
        // The insert reports false for a key already present; two techniques with one key would
        // show the same words.
        EXPECT_TRUE(keys.insert(key).second) << key << " twice";
        const game::HintStyle& style = game::HintText::StyleOf(technique);
        // Each style marks the pattern one way: by its units, two colours or linked cells.
        EXPECT_EQ(int(style.units) + int(style.twoColours) + int(style.links), 1) << key;
    }
    int languages = 0;
    // Each folder with a ScriptText.json counts as a language named after the folder; other
    // entries are skipped.
    for (const auto& entry : std::filesystem::directory_iterator(SUDOKU_RESOURCES_DIR)) {
        const auto table = entry.path() / "ScriptText.json";
        if (!std::filesystem::is_regular_file(table)) {
            continue;
        }
        ++languages;
        const std::string lang = entry.path().filename().string();
        std::ifstream in(table, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const auto object = fw::JObject::Parse(text.str());
        ASSERT_TRUE(object) << lang;
        for (const auto& key : keys) {
            for (const char* part : {"_Name", "_Reason"}) {
                SCOPED_TRACE(lang + ": Hint_" + key + part);
                const auto value = object->Item("Hint_" + key + part);
                // Stops here if the entry is missing or not text, since the next line reads it as
                // a string.
                ASSERT_TRUE(value->IsString());
                EXPECT_FALSE(value->AsString().empty());
                if (std::string(part) == "_Reason") {
                    EXPECT_NE(value->AsString().find("{0}"), std::string::npos) << "the reason names its digits";
                }
            }
        }
        // Words that belong to no single technique, so the loop over the keys does not reach them.
        for (const char* key : {"Rating_Title", "Rating_Hardest", "Rating_Counts", "Settlement_NewBestTime", "Hint_Row", "Hint_Col", "Hint_Box", "Hint_Cell", "Hint_Again", "Hint_Result_Place",
                                "Hint_Result_Remove", "Hint_WrongEntry_Name", "Hint_WrongEntry_Reason"}) {
            EXPECT_TRUE(object->Item(key)->IsString()) << lang << ": " << key;
        }
    }
    // With a wrong or empty resource directory the loop would check nothing and still pass; this
    // count prevents that.
    EXPECT_GE(languages, 3);
}

} // namespace
} // namespace play_test
