/*
 * Checks how a sudoku game is saved and how puzzles are loaded. A question and answer string
 * become a DataGame through FromSimpleLv, go out as JSON and come back through FromJson: whole,
 * with members missing, and with values that must be refused. The loading tests write a small
 * resource tree into the temp directory, point engine::Application at it and fetch entries by
 * index or date. Tests that write a record need a live engine::Runtime, because the save time
 * comes from its clock.
 */
#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"
#include "play/DataGame.hpp"
#include "play/LvUtil.hpp"
#include "common/Defines.hpp"

#include <functional>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using game::DataGame;
using game::GameDifficulty;

// Both strings hold 81 cells row by row, so cell i is row i / 9, column i % 9, and '.' is a blank.
// Cell 0 is a given 5; cell 2 is blank here and 4 in the answer. The tests below rely on these two
// cells.
const std::string kQues =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string kAnswer =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

TEST(DataGameTest, FromSimpleLvMarksBlanksAsTraps)
{
    auto game = DataGame::FromSimpleLv({kQues, kAnswer});
    ASSERT_EQ(game.blocks.size(), 81u);
    // A bare puzzle has no level number. FromJson refuses -1, so the record tests set an index
    // before they write one.
    EXPECT_EQ(game.index, -1);
    EXPECT_EQ(game.hintAvailable, 3);
    const auto& given = game.blocks[0];
    EXPECT_FALSE(given.trap);
    EXPECT_EQ(given.userAnswer, 5);
    EXPECT_EQ(given.answer, 5);
    const auto& blank = game.blocks[2];
    EXPECT_TRUE(blank.trap);
    EXPECT_EQ(blank.userAnswer, 0);
    EXPECT_EQ(blank.answer, 4);
    // One flag per digit, with digit d at position d - 1.
    EXPECT_EQ(blank.hintNum, std::vector<bool>(9, false));
    EXPECT_TRUE(DataGame().blocks.empty());
}

class RecordTest : public ::testing::Test
{
protected:
    // Being a member, the runtime exists before SetUp swaps its clock. The manual clock makes
    // saveTime an exact number to compare.
    engine::Runtime runtime;
    void SetUp() override { runtime.SetClock(std::make_unique<engine::ManualClock>(1700000000)); }
};

TEST_F(RecordTest, SavedFormRoundTripsInMemberOrder)
{
    auto game = DataGame::FromSimpleLv({kQues, kAnswer});
    game.difficulty = GameDifficulty::Hard;
    game.index = 1234;
    // 83.5 has an exact binary form, so the text "83.5" checked below involves no rounding.
    game.timeSpend = 83.5f;
    game.mistakeSpend = 2;
    game.hintAvailable = 1;
    game.hintUsed = 4;
    game.blocks[2].userAnswer = 7;
    game.blocks[3].hintNum[8] = true;
    // Set to something other than the default, so the last check can tell that the date was
    // dropped on the way.
    game.date = {2021, 3, 7};

    // Stamping also writes the time into the game itself, not just into the JSON.
    auto json = game.ToJsonStamped();
    EXPECT_EQ(game.saveTime, 1700000000);
    // Comparing vectors checks the order as well as the names: a member added or moved in the
    // writer fails here.
    EXPECT_EQ(json->Keys(), (std::vector<std::string>{"difficulty", "index", "timeSpend", "mistakeSpend",
                                                       "hintAvailable", "blocks", "saveTime", "hintUsed"}));
    // The time travels as text, so a reader has to parse it; a plain JSON number would change the
    // saved form.
    EXPECT_TRUE((*json)["timeSpend"]->IsString());
    EXPECT_EQ((*json)["timeSpend"]->AsString(), "83.5");
    auto cell = (*(*json)["blocks"]->AsArray())[0]->AsObject();
    EXPECT_EQ(cell->Keys(), (std::vector<std::string>{"answer", "trap", "userAnswer", "hintNum"}));

    // Going through text rather than handing over the object covers the writer's output and the
    // parser too.
    auto back = DataGame::FromJson(json->ToString());
    EXPECT_EQ(back.difficulty, GameDifficulty::Hard);
    EXPECT_EQ(back.index, 1234);
    EXPECT_FLOAT_EQ(back.timeSpend, 83.5f);
    EXPECT_EQ(back.mistakeSpend, 2);
    EXPECT_EQ(back.hintAvailable, 1);
    EXPECT_EQ(back.hintUsed, 4);
    EXPECT_EQ(back.saveTime, 1700000000);
    EXPECT_EQ(back.blocks[2].userAnswer, 7);
    EXPECT_TRUE(back.blocks[3].hintNum[8]);
    EXPECT_EQ(back.date, game::Date{}) << "the date is not part of the saved form";
}

TEST_F(RecordTest, DamagedRecordsAreErrorsAndSaveTimeMayBeMissing)
{
    auto record = DataGame::FromSimpleLv({kQues, kAnswer});
    record.index = 5;
    auto text = record.ToJson()->ToString();
    // Two members may be absent and then read as 0: saveTime and hintUsed. The loop below shows
    // that the six others are required.
    auto withoutSaveTime = fw::JObject::Parse(text);
    withoutSaveTime->Remove("saveTime");
    EXPECT_EQ(DataGame::FromJson(withoutSaveTime).saveTime, 0);
    withoutSaveTime->Remove("hintUsed");
    EXPECT_EQ(DataGame::FromJson(withoutSaveTime).hintUsed, 0) << "older records counted no hints";

    for (const char* member : {"difficulty", "index", "timeSpend", "mistakeSpend", "hintAvailable", "blocks"}) {
        SCOPED_TRACE(member);
        // Parsed afresh for each member, so exactly one is missing at a time and the exception
        // belongs to that one.
        auto damaged = fw::JObject::Parse(text);
        damaged->Remove(member);
        EXPECT_THROW(DataGame::FromJson(damaged), fw::JsonException);
    }
    auto badTime = fw::JObject::Parse(text);
    badTime->Set("timeSpend", "soon");
    EXPECT_ANY_THROW(DataGame::FromJson(badTime));
    // In turn: no text, valid JSON that is not an object, an object cut off in the middle, and no
    // JSON at all.
    for (const char* garbage : {"", "[1,2]", "{\"difficulty\":", "not json"}) {
        EXPECT_ANY_THROW(DataGame::FromJson(std::string(garbage)));
    }
}

// Values no game of ours can hold: the record is refused whole rather than opened half-drawn.
TEST_F(RecordTest, ImpossibleValuesAreADamagedRecord)
{
    auto valid = DataGame::FromSimpleLv({kQues, kAnswer});
    // 19999 is the highest index accepted, as 20000 is refused below. It also sets up the daily
    // case, which changes the difficulty alone and expects a complaint about this index.
    valid.index = 19999;
    const std::string text = valid.ToJson()->ToString();
    // Returns the cell object held by the record, not a copy, so a Set on it damages the record
    // itself.
    auto cell = [](const fw::JObjectPtr& record, int k) {
        return (*(*record)["blocks"]->AsArray())[static_cast<std::size_t>(k)]->AsObject();
    };
    // All flags are plain false, so the length of the list is the one thing wrong with it.
    auto notes = [](int count) {
        auto array = fw::JArray::New();
        for (int i = 0; i < count; ++i) {
            array->Add(false);
        }
        return array;
    };
    struct Case
    {
        const char* name;
        std::function<void(const fw::JObjectPtr&)> damage;
        // The text that must directly follow "damaged game record: " in the exception.
        const char* message;
    };
    // Each case changes one thing in a valid record, apart from the negative count without a
    // limit, which needs the flag too. Four mistakes are one over the limit of 3. NaN needs its
    // own look, since it compares false both with "less than 0" and with "greater than a maximum".
    // Changing cell 0 to 1 uses a legal digit, but the cell is a given 5.
    const std::vector<Case> cases = {
        {"difficulty 99", [](const auto& r) { r->Set("difficulty", 99); }, "difficulty 99"},
        {"difficulty -1", [](const auto& r) { r->Set("difficulty", -1); }, "difficulty -1"},
        {"index past the catalogue", [](const auto& r) { r->Set("index", 20000); }, "index 20000"},
        {"negative index", [](const auto& r) { r->Set("index", -1); }, "index -1"},
        {"daily with an index", [](const auto& r) { r->Set("difficulty", 100); }, "a daily game has index 19999"},
        {"four mistakes", [](const auto& r) { r->Set("mistakeSpend", 4); }, "mistakes 4"},
        {"negative mistakes without a limit", [](const auto& r) { r->Set("noMistakeLimit", true); r->Set("mistakeSpend", -1); }, "mistakes -1"},
        {"negative hints", [](const auto& r) { r->Set("hintAvailable", -2); }, "hints -2"},
        {"negative time", [](const auto& r) { r->Set("timeSpend", "-3"); }, "time -3"},
        {"time not a number", [](const auto& r) { r->Set("timeSpend", "NaN"); }, "time NaN"},
        {"80 cells", [](const auto& r) { (*r)["blocks"]->AsArray()->RemoveAt(80); }, "80 cells"},
        {"digit 42", [&](const auto& r) { cell(r, 2)->Set("userAnswer", 42); }, "cell 2: digit 42"},
        {"answer 0", [&](const auto& r) { cell(r, 2)->Set("answer", 0); }, "cell 2: answer 0"},
        {"given cell changed", [&](const auto& r) { cell(r, 0)->Set("userAnswer", 1); }, "cell 0: a given cell"},
        {"ten notes", [&](const auto& r) { cell(r, 3)->Set("hintNum", notes(10)); }, "cell 3: 10 notes"},
        {"eight notes", [&](const auto& r) { cell(r, 3)->Set("hintNum", notes(8)); }, "cell 3: 8 notes"},
    };
    // The undamaged text has to load first; otherwise the cases below could all throw for a reason
    // they share.
    EXPECT_NO_THROW(DataGame::FromJson(text));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = fw::JObject::Parse(text);
        c.damage(record);
        // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
        try {
            DataGame::FromJson(record);
            ADD_FAILURE() << "read as a game";
        } catch (const fw::JsonException& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("damaged game record: ") + c.message),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST(DataGameTest, AGameWithoutTheMistakeLimitKeepsItsMistakesAndItsFlag)
{
    engine::Runtime runtime; // the saved form carries the time of writing
    // A grid of 81 ones breaks the rules of sudoku, yet it loads and reads back: cell values are
    // checked one by one, not against each other.
    DataGame game = DataGame::FromSimpleLv(game::SimpleLv{std::string(81, '.'), std::string(81, '1')});
    game.index = 0;
    EXPECT_FALSE(game.ToJson()->Has("noMistakeLimit")); // older readers see the same record
    game.noMistakeLimit = true;
    // Seven mistakes would be refused in a game with the limit, so the reader has to take the flag
    // into account when it judges the count.
    game.mistakeSpend = 7;
    const DataGame back = DataGame::FromJson(game.ToJson()->ToString());
    EXPECT_TRUE(back.noMistakeLimit);
    EXPECT_FALSE(back.HasMistakeLimit());
    EXPECT_EQ(back.mistakeSpend, 7);
}

TEST(DefinesTest, DailyKeysUseTheUnpaddedDate)
{
    // March gives "3", not "03". These strings are the keys of stored games, so padding them would
    // leave existing saves unfound.
    game::Date date{2021, 3, 7};
    EXPECT_EQ(game::Defines::GetSaveDayGameKeyForDate(date), "DailyGame-2021-3-7");
    EXPECT_EQ(game::Defines::GetSaveDayGameFinishKeyForDate(date), "DailyGameFinish-2021-3-7");
    EXPECT_EQ(game::LvUtil::DailySetPath(date), "Daily/2021-3");
    // Sets hold a hundred levels and are named after their first index: 1234 / 100 * 100 = 1200,
    // and 199 falls into 100.
    EXPECT_EQ(game::LvUtil::LevelSetPath(GameDifficulty::Hard, 1234), "Hard/1200");
    EXPECT_EQ(game::LvUtil::LevelSetPath(GameDifficulty::Easy, 199), "Easy/100");
    EXPECT_EQ(game::LvUtil::LevelSetPath(GameDifficulty::Expert, 19999), "Expert/19900");
}

// Loads through the store from a small fixture tree, so the paths and entries are checked exactly.
class LvUtilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test runs at the same time apart; the removal clears what an
        // earlier run with the same id may have left.
        root = std::filesystem::temp_directory_path() / ("sudoku-lv-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        Write("Easy/0", 0, 100);
        Write("Easy/100", 100, 100);
        Write("Easy/19900", 19900, 100);
        Write("Daily/2021-3", 0, 31);
        engine::Application::Configure({.dataPath = root / "data", .resourcesPath = root / "res"});
    }
    void TearDown() override
    {
        // The configuration is global, so it is reset before the tree goes; later tests would
        // otherwise look into a deleted directory.
        engine::Application::Configure({});
        std::filesystem::remove_all(root);
    }

    // Entry k of a set gets a distinct answer so the test can see which one was taken.
    void Write(const std::string& path, int first, int count)
    {
        auto file = root / "res" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        auto array = fw::JArray::New();
        for (int k = 0; k < count; ++k) {
            auto e = fw::JObject::New();
            // The last cell's solution marks the entry; loading does not check the grid.
            std::string answer = kAnswer;
            // Puts first + k, the index of a level, into cell 80 as a digit from 1 to 9. Entry 99
            // of the set at 19900 has index 19999, and 19999 % 9 = 1, so it gets '2'.
            answer[80] = static_cast<char>('1' + (first + k) % 9);
            e->Set("ques", kQues);
            e->Set("answer", answer);
            array->Add(e);
        }
        auto o = fw::JObject::New();
        o->Set("set", array);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(file) << o->ToString();
    }
    std::filesystem::path root;
    engine::Runtime runtime;
};

TEST_F(LvUtilTest, LevelAndDailyEntries)
{
    struct Case
    {
        int index;
        int marker; // (first + entry) % 9
    };
    // The first entry of the first set, the last entry of the second, and the last level of all.
    for (Case c : {Case{0, 0}, Case{199, 199 % 9}, Case{19999, 19999 % 9}}) {
        SCOPED_TRACE(c.index);
        auto game = game::LvUtil::LoadLevel(GameDifficulty::Easy, c.index);
        EXPECT_EQ(game.index, c.index);
        EXPECT_EQ(game.difficulty, GameDifficulty::Easy);
        EXPECT_EQ(game.blocks[80].answer, 1 + c.marker);
        EXPECT_EQ(game.blocks[0].userAnswer, 5) << "a given shows its answer";
    }
    auto daily = game::LvUtil::LoadDaily({2021, 3, 7});
    EXPECT_EQ(daily.difficulty, GameDifficulty::Daily);
    EXPECT_EQ(daily.index, -1);
    EXPECT_EQ(daily.date, (game::Date{2021, 3, 7}));
    // Days count from 1 and entries from 0: day 7 is entry 6, whose mark is 1 + 6 % 9 = 7.
    EXPECT_EQ(daily.blocks[80].answer, 7) << "entry 6 of the month";
    // SetUp writes sets for Easy and Daily alone, so Hard/0 does not exist.
    EXPECT_ANY_THROW(game::LvUtil::LoadLevel(GameDifficulty::Hard, 5)) << "a missing set is an error";
}

} // namespace
