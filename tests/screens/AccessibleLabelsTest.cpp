/*
 * Plays a board until it holds given, wrong, right, noted and empty cells, then compares the label
 * of each with the exact expected sentence, asking both the label builder and the board. A second
 * test checks a tool button's label. Both need Open first, since the board is reached through the
 * shown screen.
 */
#include "play/AccessibleLabels.hpp"

#include "tests/screens/EndGameScene.hpp"

namespace endgame_test {
namespace {

using game::AccessibleLabels;

class AccessibleLabelsTest : public EndGameScene
{
};

TEST_F(AccessibleLabelsTest, CellsSayWhereTheyAreWhatTheyHoldAndWhetherTheyAreSelected)
{
    Open(Easy(42));
    // A reference, so the digits and notes entered below show up when cell() reads the blocks
    // later.
    const auto& blocks = Board().game->blocks;
    int given = -1;
    for (int i = 0; i < 81 && given < 0; ++i) {
        if (!blocks[static_cast<std::size_t>(i)].trap) {
            given = i;
        }
    }
    ASSERT_GE(given, 0);
    // Taken before anything is entered, so the four indices used are distinct and blanks[3] stays
    // empty.
    const auto blanks = Blanks();
    const int wrong = blanks[0];
    const int right = blanks[1];
    const int noted = blanks[2];
    Enter(wrong, WrongFor(wrong));
    Enter(right, AnswerOf(right));
    Board().OnBlockClick(Board().blocks[static_cast<std::size_t>(noted)].Get());
    Board().PencilClick(); // notes on
    // Entered out of order, while the expected label lists 1 4 9: the order of entry must not
    // show.
    for (int digit : {9, 1, 4}) {
        Board().SetNumber(digit);
    }
    const auto cell = [&](int index) { return blocks[static_cast<std::size_t>(index)]; };
    auto where = [](int index) {
        return "row " + std::to_string(index / 9 + 1) + ", column " + std::to_string(index % 9 + 1) + ", ";
    };
    struct Case
    {
        const char* what;
        int index;
        bool selected;
        std::string expected;
    };
    const Case cases[] = {
        {"given", given, false, where(given) + std::to_string(cell(given).answer) + ", given"},
        {"wrong", wrong, false, where(wrong) + std::to_string(WrongFor(wrong)) + ", wrong"},
        {"right", right, false, where(right) + std::to_string(AnswerOf(right)) + ", entered"},
        {"notes, selected", noted, true, where(noted) + "empty, notes 1 4 9, selected"},
        {"empty", blanks[3], false, where(blanks[3]) + "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AccessibleLabels::Cell(c.index, cell(c.index), c.selected), c.expected);
        EXPECT_EQ(Board().AccessibleLabel(c.index), c.expected) << "as the board reports it";
    }
    // Checks the position without where(): 20 / 9 + 1 and 20 % 9 + 1 are both 3. Searching back
    // from 0 can match only at the start.
    EXPECT_EQ(AccessibleLabels::Cell(20, cell(20), false).rfind("row 3, column 3, ", 0), 0u);
}

TEST_F(AccessibleLabelsTest, ControlsSayTheirTextWithoutIconGlyphs)
{
    Open(Easy(42));
    engine::GameObject* hint = driver->Find("*/GameBoard/Column/Tools/Hint");
    ASSERT_NE(hint, nullptr);
    const std::string label = AccessibleLabels::Control(*hint);
    EXPECT_EQ(label.find("\xEF\x83\xAB"), std::string::npos) << "no lightbulb glyph";
    EXPECT_NE(label.find("Hint"), std::string::npos) << label;
}

} // namespace
} // namespace endgame_test
