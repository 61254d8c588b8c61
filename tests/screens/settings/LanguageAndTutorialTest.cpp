/*
 * Drives the language picker and the tutorial by clicking through the hall and the settings
 * screen, then reads back labels, active flags, stored values and recorded events. The fixture's
 * open helpers carry each test to its starting screen, and its readers turn the scene into plain
 * strings and numbers. The language tests follow a choice through the question dialog into the
 * store and across a restart, after which objects must be looked up again. The tutorial tests
 * follow the page order and the reported events, and the last test checks the two illustration
 * grids by arithmetic before comparing them with the drawn cells.
 */
#include "tests/screens/settings/SettingsSceneFixture.hpp"
#include "framework/localization/LocalizedUtil.hpp"
#include "screens/settings/LanguageItem.hpp"
#include "screens/settings/LanguageSwitchBoard.hpp"
#include "screens/tutorial/SudokuManagerForTutorial.hpp"
#include "screens/tutorial/TutorialBoard.hpp"
#include "shell/Client.hpp"

#include <set>

namespace settings_test {
namespace {

class LanguageAndTutorialTest : public SettingsScene
{
protected:
    std::string Text(const std::string& path)
    {
        engine::GameObject* object = driver->Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    void OpenPicker()
    {
        OpenHall();
        OpenSettingsFromHall();
        Click("*/SettingsBoard/Column/Links/LanguageBtn");
        Seconds(0.3f);
        // A failed ASSERT in a helper returns from the helper only and the calling test runs on,
        // so callers check the objects they go on to use.
        ASSERT_NE(driver->Find("*/LanguageSwitchBoard/Column/List"), nullptr);
    }
    void OpenTutorial()
    {
        OpenHall();
        OpenSettingsFromHall();
        Click("*/SettingsBoard/Column/Links/TutorialBtn");
        Seconds(0.3f);
        ASSERT_NE(game::TutorialBoard::TemplateName, nullptr);
        // Drops what was recorded on the way here, including the tutorial's own opening event, so
        // a test can compare the whole list with what it causes itself.
        events.clear();
    }
    // Gives the visible page as 1 to 3, or 0 when none is visible. Two or more visible pages give
    // -1: with the first and third active, `shown` becomes 1 and then -1, so an overlap cannot
    // pass for a valid page.
    int Page()
    {
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            const char* names[] = {"FirstPage", "SecondPage", "ThirdPage"};
            engine::GameObject* pages = driver->Find("*/TutorialBoard/Column/Pages");
            engine::GameObject* page = pages ? pages->Find(names[i]) : nullptr;
            if (page && page->activeSelf()) {
                shown = shown ? -1 : i + 1;
            }
        }
        return shown;
    }
    bool TutorialOpen() { return driver->Find("*/TutorialBoard/Column/Pages") != nullptr; }
};

TEST_F(LanguageAndTutorialTest, ThePickerMarksTheCurrentLanguageAndCancelChangesNothing)
{
    OpenPicker();
    engine::GameObject* picker = driver->Find("*/LanguageSwitchBoard");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->Find("Column/List/en/Check")->activeSelf());
    // The marks of two other rows are read too, since a picker that ticked everything would pass
    // the check on the current language alone.
    EXPECT_FALSE(picker->Find("Column/List/zht/Check")->activeSelf());
    EXPECT_FALSE(picker->Find("Column/List/zh/Check")->activeSelf());
    Click("*/LanguageSwitchBoard/Column/List/zht");
    Seconds(0.3f);
    const std::string content = Text("*/CommonDialog/Card/Content");
    // The question must show the chosen language by its own name, in bold and at the start of a
    // new line.
    EXPECT_NE(content.find("\n<b>繁體中文</b>"), std::string::npos) << content;
    EXPECT_EQ(Text("*/CommonDialog/Card/Title"), fw::LocalizedUtil::T("ChangeLanguageTip"));
    // Kept to be compared after the cancel: a restart would build another hall.
    game::HallBoard* before = Hall();
    Click("*/CommonDialog/Card/Buttons/Cancel/Btn");
    Seconds(0.5f);
    // The current language was never stored by a choice, so the key must be absent altogether, not
    // merely unchanged.
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("lang"));
    EXPECT_EQ(Hall(), before) << "no restart";
    EXPECT_EQ(fw::Localization::Language(), fw::LanguageEnum::en);
}

TEST_F(LanguageAndTutorialTest, ConfirmingALanguageStoresItAndRestartsIntoIt)
{
    OpenPicker();
    Click("*/LanguageSwitchBoard/Column/List/zht");
    Seconds(0.3f);
    Click("*/CommonDialog/Card/Buttons/Confirm/Btn");
    // Gives the restart some frames and then half a second to bring the hall back. Anything looked
    // up before this point belongs to the old scene.
    Frames(10);
    Seconds(0.5f);
    EXPECT_EQ(fw::PlayerPrefsAES::GetString("lang", std::nullopt).value_or(""), "zht");
    EXPECT_EQ(fw::Localization::Language(), fw::LanguageEnum::zht);
    ASSERT_NE(Hall(), nullptr) << "the restart shows the hall again";
    EXPECT_EQ(Text("*/HallBoard/Layout/Home/Column/NewGameBtn/Text"), "新遊戲");
}

// Each language is listed once, in its own name, and confirming it restarts into that language's
// texts (the hall's New Game button is read back after the restart).
TEST_F(LanguageAndTutorialTest, ThePickerOffersEveryLanguageInItsOwnName)
{
    // The expected texts are written out here instead of being fetched through LocalizedUtil, so a
    // wrong or missing translation cannot confirm itself.
    const struct
    {
        fw::LanguageEnum lang;
        const char* ownName;
        const char* newGame;
    } cases[] = {
        {fw::LanguageEnum::zh, "简体中文", "新游戏"},      {fw::LanguageEnum::zht, "繁體中文", "新遊戲"},
        {fw::LanguageEnum::en, "English", "New Game"},     {fw::LanguageEnum::fr, "Français", "Nouvelle partie"},
        {fw::LanguageEnum::vi, "Tiếng Việt", "Ván mới"},   {fw::LanguageEnum::jp, "日本語", "新しいゲーム"},
        {fw::LanguageEnum::kr, "한국어", "새 게임"},        {fw::LanguageEnum::de, "Deutsch", "Neues Spiel"},
        {fw::LanguageEnum::ru, "Русский", "Новая игра"},   {fw::LanguageEnum::pt, "Português", "Novo jogo"},
        {fw::LanguageEnum::es, "Español", "Nueva partida"}, {fw::LanguageEnum::it, "Italiano", "Nuova partita"},
        {fw::LanguageEnum::nl, "Nederlands", "Nieuw spel"},
    };
    OpenPicker();
    engine::GameObject* list = driver->Find("*/LanguageSwitchBoard/Column/List");
    ASSERT_NE(list, nullptr);
    std::set<fw::LanguageEnum> listed;
    for (game::LanguageItem* item : list->GetComponentsInChildren<game::LanguageItem>(true)) {
        // `second` is false when the language was already in the set, which exposes a duplicate
        // row. The size check after the loop then exposes a missing or extra language.
        EXPECT_TRUE(listed.insert(item->lang).second) << fw::ToString(item->lang) << " is listed twice";
    }
    EXPECT_EQ(listed.size(), std::size(cases));
    for (const auto& c : cases) {
        // The code doubles as the name of the row's object: zht gives the path ".../List/zht".
        const std::string code = fw::ToString(c.lang);
        SCOPED_TRACE(code);
        // The picker is still open in the first round. Each confirmed language restarts into the
        // hall, so later rounds have to open it again.
        if (!driver->Find("*/LanguageSwitchBoard/Column/List")) {
            OpenPicker();
        }
        EXPECT_EQ(Text("*/LanguageSwitchBoard/Column/List/" + code + "/Label"), c.ownName);
        Click("*/LanguageSwitchBoard/Column/List/" + code);
        Seconds(0.3f);
        Click("*/CommonDialog/Card/Buttons/Confirm/Btn");
        Frames(10);
        Seconds(0.5f);
        EXPECT_EQ(fw::Localization::Language(), c.lang);
        ASSERT_NE(Hall(), nullptr);
        EXPECT_EQ(Text("*/HallBoard/Layout/Home/Column/NewGameBtn/Text"), c.newGame);
    }
}

TEST_F(LanguageAndTutorialTest, NextThreeTimesClosesTheTutorialReportingInOrder)
{
    OpenTutorial();
    ASSERT_TRUE(TutorialOpen());
    EXPECT_EQ(Page(), 1);
    EXPECT_EQ(driver->Find("*/TutorialBoard/Column/PageUp"), nullptr) << "no page-up on page 1";
    Click("*/TutorialBoard/Column/PageNext");
    EXPECT_EQ(Page(), 2);
    EXPECT_TRUE(driver->Find("*/TutorialBoard/Column/PageUp")->activeSelf());
    Click("*/TutorialBoard/Column/PageNext");
    EXPECT_EQ(Page(), 3);
    EXPECT_EQ(Text("*/TutorialBoard/Column/PageNext/Text"), fw::LocalizedUtil::T("Finish"));
    // The whole list is compared, so this also shows that turning to page 2 reported nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"通过新手引导"})) << "passed when page 3 is reached";
    Click("*/TutorialBoard/Column/PageUp");
    EXPECT_EQ(Page(), 2);
    EXPECT_EQ(Text("*/TutorialBoard/Column/PageNext/Text"), fw::LocalizedUtil::T("NextPage"));
    Click("*/TutorialBoard/Column/PageUp");
    EXPECT_EQ(Page(), 1);
    // The button cannot be found on page 1 and so cannot be clicked. The handler is called
    // directly to prove that it stops at the first page by itself.
    driver->Find("*/TutorialBoard")->GetComponent<game::TutorialBoard>()->OnPageUpBtnClick();
    EXPECT_EQ(Page(), 1) << "page-up on page 1 does nothing";
    // From page 1 the clicks lead to page 2, to page 3 and then out of the tutorial.
    for (int i = 0; i < 3; ++i) {
        Click("*/TutorialBoard/Column/PageNext");
    }
    Seconds(0.3f);
    EXPECT_FALSE(TutorialOpen());
    EXPECT_NE(Settings(), nullptr) << "back on the settings screen";
}

TEST_F(LanguageAndTutorialTest, TheEnteredEventComesFirstAndSkipFromPageTwoCloses)
{
    OpenHall();
    OpenSettingsFromHall();
    // Cleared before the click, unlike in OpenTutorial(), which clears afterwards and would lose
    // the entering event expected here.
    events.clear();
    Click("*/SettingsBoard/Column/Links/TutorialBtn");
    Seconds(0.3f);
    Click("*/TutorialBoard/Column/PageNext");
    Click("*/TutorialBoard/Column/Top/Skip");
    Seconds(0.3f);
    EXPECT_FALSE(TutorialOpen());
    EXPECT_EQ(events, (std::vector<std::string>{"进入新手引导", "跳过新手引导"}));
}

TEST_F(LanguageAndTutorialTest, IllustrationBoardsAreValidSudokuAndShowTheirDigits)
{
    using game::SudokuManagerForTutorial;
    const std::string_view a = SudokuManagerForTutorial::BoardA;
    const std::string_view b = SudokuManagerForTutorial::BoardB;
    // Both sizes are asserted because the code below indexes the grids up to cell 80.
    ASSERT_EQ(a.size(), 81u);
    ASSERT_EQ(b.size(), 81u);
    // Walks 27 units of nine cells: 0 to 8 are rows, 9 to 17 columns and 18 to 26 boxes. For unit
    // 22 and i = 5 the box formula gives (3 + 1) * 9 + 3 + 2 = 41, a cell of the middle box. A '0'
    // is a blank and may repeat.
    auto unitsHoldNoRepeat = [](std::string_view grid) {
        for (int unit = 0; unit < 27; ++unit) {
            std::set<char> seen;
            for (int i = 0; i < 9; ++i) {
                int cell = unit < 9    ? unit * 9 + i                                             // rows
                           : unit < 18 ? (i * 9) + (unit - 9)                                     // columns
                                       : ((unit - 18) / 3 * 3 + i / 3) * 9 + (unit - 18) % 3 * 3 + i % 3; // boxes
                if (grid[static_cast<std::size_t>(cell)] != '0' && !seen.insert(grid[static_cast<std::size_t>(cell)]).second) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(unitsHoldNoRepeat(a));
    EXPECT_EQ(a.find('0'), std::string_view::npos) << "page 1 shows a complete grid";
    EXPECT_TRUE(unitsHoldNoRepeat(b));
    // Each filled cell of the second grid must match the first, which makes the first grid a
    // solution of the second.
    for (std::size_t i = 0; i < 81; ++i) {
        EXPECT_TRUE(b[i] == '0' || b[i] == a[i]) << "page 2's grid is part of a solution, cell " << i;
    }
    // Cell 41 is row 4, column 5, and cell 34 is row 3, column 7, counted from zero. The
    // illustration needs both blank.
    EXPECT_EQ(b[41], '0') << "the selected cell is to be found";
    EXPECT_EQ(b[34], '0') << "the cell of notes";

    OpenTutorial();
    engine::GameObject* board = driver->Find("*/TutorialBoard/Column/Pages/FirstPage/Board");
    ASSERT_NE(board, nullptr);
    auto* manager = board->GetComponent<SudokuManagerForTutorial>();
    ASSERT_EQ(manager->blocks.size(), 81u);
    EXPECT_EQ(manager->blocks[40]->lbl->text(), std::string(1, a[40]));
    // Cell 13 is row 1, column 4 from zero, so its box is 1 / 3 * 3 + 4 / 3 = 1. This ties the
    // drawn parents to the same box order as the formula above.
    EXPECT_EQ(manager->blocks[13]->gameObject().Parent(), manager->boxPrents[1].Get()) << "cell 13 in box 1";
}

} // namespace
} // namespace settings_test
