// Every screen in every language, started the way a player starts it (the device's language at
// first start), with each label's laid-out text held against its rect: a label whose words
// outgrow it (wider than its rect, a word broken in two, lines beyond its height) fails here
// with the language, the screen, the object and the text. The walk runs at the authored text
// size and at the largest (130 %), where labels grow only as far as their layout has room.

#include "engine/render/Fonts.hpp"
#include "play/HintText.hpp"
#include "play/SudokuManager.hpp"
#include "screens/dialogs/CommonTip.hpp"
#include "screens/dialogs/ReviewDialog.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"
#include "screens/login/TavoPassUI.hpp"
#include "screens/settings/StoreTransfer.hpp"
#include "services/login/TavoPassLogin.hpp"
#include "tests/screens/settings/SettingsSceneFixture.hpp"
#include "tests/services/login/MemoryVault.hpp"

#include <fstream>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace settings_test {
namespace {

// One run of the suite: the device language the game is started with, the interface language the
// start-up must pick from it, and the text size. `expected` also names the run in the test list
// and in each problem line.
struct Language
{
    const char* device; // the system language the player's device reports
    fw::LanguageEnum expected;
    int textSize = 100; // the text size setting, per cent
};

class LayoutFitTest : public SettingsScene, public ::testing::WithParamInterface<Language>
{
protected:
    // MenuSceneFixture::SetUp reads this while it configures the application, so the parameter is
    // in place before the start-up picks a language.
    std::string SystemLanguage() const override { return GetParam().device; }

    // The base SetUp has to run first: it makes the runtime, installs the Recorder that `hooks`
    // points to and registers the menu scene. What follows must be done before OpenHall builds any
    // screen.
    void SetUp() override
    {
        SettingsScene::SetUp();
        game::RegisterEndGameComponents();
        // By default the Recorder only counts the settlement and passes the pause and game-over
        // requests to the bare PlayHooks. With this on they reach GameHooks, so the real screens
        // go up and their labels can be checked.
        hooks->endGameScreens = true;
        game::Setting::SetTextSize(GetParam().textSize);
        // The login is reached through static calls and outlives a single test, so it is reset
        // here and again in TearDown. Each run gets a vault on a new in-memory shelf and inherits
        // no account from another run.
        game::TavoPassLogin::Reset();
        game::TavoPassLogin::SetVault(std::make_unique<tests::MemoryVault>(std::make_shared<tests::MemoryVault::Shelf>()));
    }
    void TearDown() override
    {
        game::TavoPassLogin::Reset();
        SettingsScene::TearDown();
    }
    std::string Name() const
    {
        // Used in the problem lines only, so spaces and the per cent sign are allowed here, unlike
        // in the test names at the end. A run at 130 reads as the language followed by " at 130
        // %"; at 100 the language stands alone.
        return fw::ToString(GetParam().expected) + (GetParam().textSize != 100 ? " at " + std::to_string(GetParam().textSize) + " %" : "");
    }

    /// The box the text's glyphs take on screen (world units), or none for empty text.
    static std::optional<engine::Rect> InkBox(const engine::Text& text)
    {
        // A label may hold text and still lay out no run, so both are tested. Past this return
        // there is at least one run, which the bounds below rely on.
        const auto runs = text.LayoutRuns();
        if (text.text().empty() || runs.empty()) {
            return std::nullopt;
        }
        // Runs are measured in the label's own space. Two labels can be compared only after both
        // are brought into world units.
        const engine::Affine2D toWorld = text.rectTransform().LocalToWorld();
        // The bounds start inside out, so the first corner replaces all four of them.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const auto& run : runs) {
            // A run is given by its left edge and its top, with y growing upwards: x 10, width 40,
            // top 20, height 30 gives the corners (10, -10) and (50, 20). Two opposite corners are
            // enough for a label that is moved or scaled, because min and max sort them even when
            // the scale mirrors it.
            for (engine::Vector2 corner : {engine::Vector2{run.x, run.top - run.height},
                                           engine::Vector2{run.x + run.width, run.top}}) {
                const engine::Vector2 p = toWorld.Apply(corner);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        }
        return engine::Rect{left, bottom, right - left, top - bottom};
    }

    /// Every visible label under the menu module that leaves its rect, and every two labels side
    /// by side (an icon and its caption, say) whose glyphs run into each other; once per object.
    void Check(const std::string& screen, engine::GameObject* root = nullptr)
    {
        // A fatal assertion here leaves only this method; the calling test goes on with its next
        // step. By default the whole menu module is searched, so screens still showing under a
        // dialog are checked again with it.
        ASSERT_NE(Menu(), nullptr);
        const auto texts = (root ? *root : Menu()->gameObject()).GetComponentsInChildren<engine::Text>(false);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The outer box is computed once and the inner loop starts behind it, so each pair is
            // met once. Without a box for the first label the inner loop does not run at all.
            const auto a = InkBox(*texts[i]);
            for (std::size_t j = i + 1; a && j < texts.size(); ++j) {
                // Only labels with the same parent are held to be side by side. A dialog's text
                // lying over the hall has another parent and is no collision.
                if (texts[j]->gameObject().Parent() != texts[i]->gameObject().Parent()) {
                    continue;
                }
                const auto b = InkBox(*texts[j]);
                constexpr float gap = 2; // glyph boxes include side bearings: touching is not colliding
                // The boxes collide only when they overlap by more than the gap on both axes. If
                // one ends at x 100 and the other begins at 98, 100 <= 98 + 2 holds and the pair
                // passes; beginning at 97 it goes on to the vertical test.
                if (!b || a->x + a->width <= b->x + gap || b->x + b->width <= a->x + gap ||
                    a->y + a->height <= b->y + gap || b->y + b->height <= a->y + gap) {
                    continue;
                }
                // The parent is shared, so the second label's bare name is enough to identify the
                // pair.
                const std::string pair = texts[i]->gameObject().Path() + " + " + texts[j]->gameObject().Name();
                if (reported.insert(pair).second) {
                    problems.push_back(Name() + ", " + screen + ": " + pair + " \"" +
                                       texts[i]->PlainText() + "\" and \"" + texts[j]->PlainText() + "\" run into each other");
                }
            }
        }
        for (engine::Text* text : texts) {
            // Icon labels are left out of the rect check only; the collision check above has
            // already compared them with their captions.
            if (text->text().empty() || text->font() == engine::render::Fonts::kIconFamily) {
                continue;
            }
            // This alone decides whether the label fails. Everything after it only gathers figures
            // for the message.
            if (!text->ExceedsRect()) {
                continue;
            }
            const std::string path = text->gameObject().Path();
            // The same objects come up again on later screens, as the hall does under its dialogs.
            // A label is therefore listed once, under the first screen where it failed.
            if (!reported.insert(path).second) {
                continue;
            }
            const engine::Vector2 size = text->rectTransform().size();
            const bool wraps = text->horizontalOverflow() == engine::Text::HorizontalWrapMode::Wrap;
            // A wrapping label is measured at its rect's width, so the height it needs comes out;
            // any other is measured with -1 in place of a width. The abs keeps a negative rect
            // width from being passed on as if it were that -1.
            const engine::Vector2 need = text->Measure(wraps ? std::abs(size.x) : -1.0f);
            std::ostringstream line;
            line << Name() << ", " << screen << ": " << path << " \"" << text->PlainText()
                 << "\" needs " << need.x << " x " << need.y << " (size " << text->laidOutFontSize() << ") in "
                 << size.x << " x " << size.y;
            problems.push_back(line.str());
        }
    }

    // The indices, in board order, of the cells still to be filled in the running game. The result
    // is a copy, so entering numbers afterwards does not change a list already taken.
    std::vector<int> Blanks()
    {
        std::vector<int> out;
        const auto& blocks = game::SudokuManager::Ins()->game->blocks;
        for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
            if (blocks[static_cast<size_t>(i)].trap && blocks[static_cast<size_t>(i)].userAnswer == 0) {
                out.push_back(i);
            }
        }
        return out;
    }
    void Enter(int cell, bool right)
    {
        game::SudokuManager& board = *game::SudokuManager::Ins();
        const int answer = board.game->blocks[static_cast<size_t>(cell)].answer;
        // SetNumber takes no cell, so the cell has to be selected first, by the handler that
        // answers a click on it.
        board.OnBlockClick(board.blocks[static_cast<size_t>(cell)].Get());
        // The wrong digit stays within 1 to 9 and never equals the answer: 4 gives 4 % 9 + 1 = 5,
        // and 9 gives 0 + 1 = 1.
        board.SetNumber(right ? answer : answer % 9 + 1);
    }

    // Check only collects, and the verdict falls here at the end of the walk, so one run lists the
    // failing labels of all the screens it reached instead of stopping at the first.
    void ExpectNoProblems()
    {
        std::ostringstream all;
        for (const auto& p : problems) {
            all << "\n  " << p;
        }
        EXPECT_TRUE(problems.empty()) << problems.size() << " labels leave their rects:" << all.str();
    }

    std::set<std::string> reported;
    std::vector<std::string> problems;
};

// One long walk in which each click needs the screen the step before it left open. A step added in
// the middle must leave the same screen behind, or the paths after it are not found.
TEST_P(LayoutFitTest, EveryLabelFitsItsRect)
{
    // Some history, so the statistics and the hall show figures rather than dashes.
    game::StatisData::RecordWin(game::GameDifficulty::Easy, 288);
    game::StatisData::RecordWin(game::GameDifficulty::Easy, 1335);
    SaveGame(NewGame(game::GameDifficulty::Expert, 3725));
    OpenHall();
    // Fatal, because in another language every later check would judge the wrong texts under this
    // run's name.
    ASSERT_EQ(fw::Localization::Language(), GetParam().expected) << "the device's language at first start";
    Check("hall");
    Click("*/HallBoard/TabBar/Row/Statis");
    Seconds(0.6f);
    Check("statistics");
    Click("*/HallBoard/Layout/Statis/Column/ResetBtn");
    Seconds(0.3f);
    Check("reset statistics dialog");
    // Cancelled, since only the dialog's labels are wanted and the two wins recorded above should
    // stay.
    Click("*/CommonDialog/Card/Buttons/Cancel/Btn");
    Seconds(0.3f);
    // HallScene::SetUp turned this off to keep the welcome dialog away from tests that only pass
    // through. It is turned on just before the daily tab opens, so the dialog appears and can be
    // checked.
    game::Setting::SetIsFirstInDaily(true);
    Click("*/HallBoard/TabBar/Row/Daily");
    Seconds(0.6f);
    Check("daily welcome dialog");
    Click("*/WelcomDialog/Card/OkBtn");
    Seconds(0.3f);
    Check("daily");
    Click("*/HallBoard/TabBar/Row/Home");
    Seconds(0.6f);

    Click("*/HallBoard/Layout/Home/Column/NewGameBtn");
    Seconds(0.3f);
    Check("new game confirmation"); // the saved Expert game would be replaced
    Click("*/CommonDialog/Card/Buttons/Confirm/Btn");
    Seconds(0.3f);
    Check("difficulty picker");
    Click("*/DifficultySelectDialog/Card/EasyBtn");
    Seconds(1.5f);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    const auto blanks = Blanks();
    Enter(blanks[0], true);
    // The first of three wrong entries. The board is checked with a right and a wrong number on
    // it.
    Enter(blanks[1], false);
    Check("game");
    Click("*/GameBoard/Column/Top/Pause");
    Seconds(0.4f);
    Check("pause");
    Click("*/PauseGameDialog/Content/ContinueBtn");
    Seconds(0.4f);
    Enter(blanks[2], false);
    // With blanks[1] and blanks[2] this makes three mistakes, which ends the game and brings up
    // the game-over dialog.
    Enter(blanks[3], false);
    Seconds(0.6f);
    Check("game over");
    Click("*/GameOverDialog/Content/Layout/NewGameBtn");
    Seconds(1.5f);
    ASSERT_NE(game::SudokuManager::Ins(), nullptr);
    // The new game has blanks of its own, so they are listed afresh. The list is taken once,
    // before the first entry; filling every cell rightly wins the game and leads to the
    // settlement.
    for (int cell : Blanks()) {
        Enter(cell, true);
    }
    // 4.0 s is 4 * 60 = 240 frames, the longest wait of the walk: the settlement comes only some
    // time after the last number.
    Seconds(4.0f);
    Check("settlement");
    game::ReviewDialog::Show();
    Seconds(0.4f);
    Check("review dialog");
    Click("*/ReviewDialog/Card/Close");
    Seconds(0.3f);

    // OpenHall loads the menu scene anew, so the walk goes on from a known hall whatever the end
    // of the game left open.
    OpenHall();
    OpenSettingsFromHall();
    Check("settings");
    Click("*/SettingsBoard/Column/Links/LanguageBtn");
    Seconds(0.4f);
    Check("language picker");
    Click("*/LanguageSwitchBoard/Column/List/zh");
    Seconds(0.3f);
    Check("language confirm dialog");
    // Confirming would change the language in the middle of the walk, and the tutorial pages would
    // be checked in Chinese under another language's name.
    Click("*/CommonDialog/Card/Buttons/Cancel/Btn");
    Seconds(0.3f);
    OpenHall();
    OpenSettingsFromHall();
    Click("*/SettingsBoard/Column/Links/TutorialBtn");
    Seconds(0.4f);
    for (int page = 1; page <= 3; ++page) {
        Check("tutorial page " + std::to_string(page));
        if (page < 3) {
            Click("*/TutorialBoard/Column/PageNext");
            Seconds(0.4f);
        }
    }

    ExpectNoProblems();
}

/// A hint of `technique` with as much in it as its texts can name: four cells, three units,
/// three digits, removals in two cells.
sudoku::ExplainedHint HintOf(sudoku::Technique technique)
{
    sudoku::ExplainedHint hint;
    hint.kind = sudoku::ExplainedHint::Kind::Step;
    hint.step.technique = technique;
    // A hint either places a digit in a cell or removes candidates, and these three techniques are
    // the ones that place. Only the matching fields are filled.
    const bool places = technique == sudoku::Technique::NakedSingle || technique == sudoku::Technique::HiddenSingleBox ||
                        technique == sudoku::Technique::HiddenSingleLine;
    if (places) {
        hint.step.cell = 80;
        hint.step.digit = 8;
    } else {
        // Each removal pairs a cell with a mask of digits, one bit for each. 0x1C0 has three bits
        // set, the same three as `digits` below, and 0x0C0 has two of them.
        hint.step.removals = {{71, 0x1C0}, {80, 0x0C0}};
    }
    hint.step.cells = {62, 71, 79, 80};
    hint.step.otherCells = {8, 17};
    hint.step.units = {8, 17, 26, 16};
    hint.step.baseCount = 2;
    hint.step.digits = 0x1C0;
    return hint;
}

// Covers what the first walk leaves out: the aids, export and import, the account pages, the
// rating card and every explained hint.
TEST_P(LayoutFitTest, AccountAidsHintsAndTransferLabelsFit)
{
    OpenHall();
    ASSERT_EQ(fw::Localization::Language(), GetParam().expected) << "the device's language at first start";
    OpenSettingsFromHall();
    Click("*/SettingsBoard/Column/Links/AidsBtn");
    Seconds(0.4f);
    Check("more aids");
    Click("*/AidsBoard/Column/Top/Back");
    Seconds(0.4f);

    Click("*/SettingsBoard/Column/Links/ProgressRow/ExportBtn");
    Seconds(0.4f);
    ASSERT_NE(game::CommonTip::Ins, nullptr);
    // The tip is searched from its own object instead of the menu module that Check takes by
    // default.
    Check("export done tip", &game::CommonTip::Ins->gameObject());
    Seconds(3.0f);
    Click("*/SettingsBoard/Column/Links/ProgressRow/ImportBtn");
    Seconds(0.4f);
    Check("import confirmation");
    Click("*/CommonDialog/Card/Buttons/Cancel/Btn");
    Seconds(0.4f);
    {
        const auto file = engine::Prefs::Current().File().parent_path() / game::StoreTransfer::DefaultFileName;
        // Takes the place of the file at the transfer's default name, so the same button now meets
        // a format that is not the game's and shows the refusal. The stream is a temporary: it is
        // closed at the end of this statement, before the click reads the file.
        std::ofstream(file, std::ios::trunc) << "{\"format\": \"somebody else's\"}";
    }
    Click("*/SettingsBoard/Column/Links/ProgressRow/ImportBtn");
    Seconds(0.4f);
    Check("import refused");
    Click("*/CommonDialog/Card/Buttons/Confirm/Btn");
    Seconds(0.4f);

    Click("*/SettingsBoard/Column/Links/FeedbackBtn");
    Seconds(0.6f);
    Check("about");
    engine::GameObject* account = driver->Find("*/TavoPass");
    ASSERT_NE(account, nullptr);
    auto* ui = account->GetComponent<game::TavoPassUI>();
    // The account pages are switched by calling the component, so no account or input is needed to
    // reach them. A few frames pass each time before the labels are measured.
    ui->ShowUI(game::TavoPassUIType::UserAgreement);
    Frames(3);
    Check("user agreement");
    ui->ShowLogin();
    Frames(3);
    Check("login");
    ui->ShowRegister();
    Frames(3);
    Check("register");
    ui->ShowUI(game::TavoPassUIType::BindCard);
    Frames(3);
    Check("identity check");
    ui->ShowFindPassword();
    Frames(3);
    Check("password reset");
    Menu()->Back(true);
    Seconds(0.4f);

    OpenHall();
    StartGame();
    game::GameBoard* board = game::GameBoard::Ins;
    ASSERT_NE(board, nullptr);
    auto* manager = game::SudokuManager::Ins();
    ASSERT_NE(manager, nullptr);
    board->OnModeClick();
    Frames(3);
    Check("rating card");
    board->OnRatingCardClick();
    // Going by number up to kTechniqueCount takes in a newly added technique without a change
    // here.
    for (int t = 0; t < sudoku::kTechniqueCount; ++t) {
        const auto technique = static_cast<sudoku::Technique>(t);
        for (bool result : {false, true}) {
            // The hint is put straight into the manager, so no puzzle is needed that calls for
            // each technique. Both fields must be set before UpdateHintPanel. A panel label is
            // listed for the first hint it fails with, as `reported` goes by path.
            manager->explainedHint = HintOf(technique);
            manager->explainedResult = result;
            board->UpdateHintPanel();
            Frames(2);
            Check("explained hint " + std::string(game::HintText::KeyOf(technique)) + (result ? " placed" : ""));
        }
    }
    sudoku::ExplainedHint wrong;
    // This kind is described by the hint's own cell, digit and answer instead of a step: a 3
    // entered where 8 belongs.
    wrong.kind = sudoku::ExplainedHint::Kind::WrongEntry;
    wrong.cell = 80;
    wrong.digit = 3;
    wrong.answer = 8;
    manager->explainedHint = wrong;
    // The loop above ended with this set to true, so it has to be put back.
    manager->explainedResult = false;
    board->UpdateHintPanel();
    Frames(2);
    Check("explained hint wrong entry");
    ExpectNoProblems();
}

// Thirteen languages with the same text size in each. Two tests at two sizes make 13 * 2 * 2 = 52
// runs.
std::vector<Language> Languages(int textSize)
{
    std::vector<Language> out = {{"zh-CN", fw::LanguageEnum::zh}, {"zh-TW", fw::LanguageEnum::zht},
        {"en-US", fw::LanguageEnum::en}, {"fr-FR", fw::LanguageEnum::fr}, {"vi-VN", fw::LanguageEnum::vi},
        {"ja-JP", fw::LanguageEnum::jp}, {"ko-KR", fw::LanguageEnum::kr}, {"de-DE", fw::LanguageEnum::de},
        {"ru-RU", fw::LanguageEnum::ru}, {"pt-PT", fw::LanguageEnum::pt}, {"es-ES", fw::LanguageEnum::es},
        {"it-IT", fw::LanguageEnum::it}, {"nl-NL", fw::LanguageEnum::nl}};
    for (auto& language : out) {
        language.textSize = textSize;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutFitTest, ::testing::ValuesIn(Languages(100)),
    [](const auto& p) { return fw::ToString(p.param.expected); });
// GoogleTest allows only letters, digits and underscores in these names, hence "_130" here where
// Name() writes a per cent sign.
INSTANTIATE_TEST_SUITE_P(LargestText, LayoutFitTest, ::testing::ValuesIn(Languages(130)),
    [](const auto& p) { return fw::ToString(p.param.expected) + "_130"; });

} // namespace
} // namespace settings_test
