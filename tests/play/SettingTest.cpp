/*
 * Checks how the game's settings are read from and written to two stores: a plain one, and an
 * encrypted one whose entries sit in the same preferences under names made by EntryName. The
 * fixture gives each of its tests an empty preferences file, so values start at their defaults.
 * Tests write through Setting and look underneath, or write odd or damaged text underneath and
 * read through Setting, counting the log lines. One test stands apart and checks the protected
 * number types without any store.
 */
#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/Obscured.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/Setting.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using game::Setting;

class SettingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's folder.
        dir = std::filesystem::temp_directory_path() / ("sudoku-setting-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, which would spoil the
        // checks of fresh defaults.
        std::filesystem::remove_all(dir);
        engine::Application::Configure({.dataPath = dir, .resourcesPath = SUDOKU_RESOURCES_DIR});
        engine::Prefs::Open(dir / "prefs.db");
    }
    void TearDown() override
    {
        // The store is closed before its folder is deleted, and the paths are reset so that
        // nothing later points there.
        engine::Prefs::Close();
        engine::Application::Configure({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    // As a member it is built before SetUp and destroyed after TearDown, so it spans the whole use
    // of the store.
    engine::Runtime runtime;
};

TEST_F(SettingTest, FreshInstallationDefaults)
{
    EXPECT_TRUE(Setting::HighlightDuplicate());
    EXPECT_TRUE(Setting::HighlightIdenticalNumbers());
    EXPECT_TRUE(Setting::AutoRemoveNotes());
    EXPECT_TRUE(Setting::HighlightDisplayArea());
    EXPECT_TRUE(Setting::isShowTime());
    EXPECT_TRUE(Setting::IsFirstInDaily());
    EXPECT_EQ(Setting::EnterGameNum(), 0);
    EXPECT_EQ(Setting::Continuous_Win_Times(), 0);
    EXPECT_FALSE(Setting::AlreadyComment());
    EXPECT_EQ(Setting::Daily_Best_Time(), 0.0f);
    // The first day of year 1 stands for no stored date.
    EXPECT_EQ(Setting::Last_Win_Date(), (game::Date{1, 1, 1}));
    EXPECT_EQ(Setting::LastMainUpdateTime(), (game::Date{1, 1, 1}));
}

TEST_F(SettingTest, AidsLiveInThePlainStoreAndReadOnOnlyForOne)
{
    Setting::SetHighlightDuplicate(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine::Prefs::Current().GetInt("HighlightDuplicate", -1), 0);
    // Neither 0 nor 1: the setting counts as on for exactly 1, not for any non-zero number.
    engine::Prefs::Current().SetInt("HighlightDuplicate", 2);
    EXPECT_FALSE(Setting::HighlightDuplicate());
    engine::Prefs::Current().SetInt("HighlightDuplicate", 1);
    EXPECT_TRUE(Setting::HighlightDuplicate());

    // The encrypted ones use their own (sometimes differently spelled) keys.
    Setting::SetIsShowTime(false);
    EXPECT_EQ(fw::PlayerPrefsAES::GetInt("ShowTime", -1), 0);
    Setting::SetCommentRefuseNum(2);
    EXPECT_EQ(fw::PlayerPrefsAES::GetInt("CommentCancleNum", 0), 2);
    Setting::SetCompleteGameNumAfterRefuseComment(4);
    EXPECT_EQ(fw::PlayerPrefsAES::GetInt("CompleteGameNum", 0), 4);
    EXPECT_FALSE(engine::Prefs::Current().HasKey("ShowTime")) << "never in the clear";
}

TEST_F(SettingTest, ExtraAidsKeepTheClassicRulesUntilSwitched)
{
    struct Case
    {
        const char* key;
        bool (*get)();
        void (*set)(bool);
        bool fresh;
    };
    const Case cases[] = {
        {"ExplainHints", &Setting::ExplainHints, &Setting::SetExplainHints, true},
        {"DigitFirstEntry", &Setting::DigitFirstEntry, &Setting::SetDigitFirstEntry, false},
        {"MistakeLimit", &Setting::MistakeLimit, &Setting::SetMistakeLimit, true},
        {"LockRightDigits", &Setting::LockRightDigits, &Setting::SetLockRightDigits, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), c.fresh);
        c.set(!c.fresh);
        EXPECT_EQ(c.get(), !c.fresh);
        EXPECT_EQ(fw::PlayerPrefsAES::GetInt(c.key, -1), c.fresh ? 0 : 1);
        EXPECT_EQ(engine::Prefs::Current().GetInt(c.key, -1), -1); // not in the plain store
        // For DigitFirstEntry the setting has just read true, so 2 visibly turns it off. For
        // ExplainHints, whose default is true, reading false shows that 2 counts as a stored value
        // and does not fall back.
        fw::PlayerPrefsAES::SetInt(c.key, 2);
        EXPECT_FALSE(c.get());
    }
}

TEST_F(SettingTest, ClearDailyDataClearsTheRunAndForgetsTheLastWin)
{
    Setting::SetWin_Cups_Num(2);
    Setting::SetGame_Win_Times(9);
    Setting::SetZero_Mistake_Win_Times(4);
    Setting::SetContinuous_Win_Times(5);
    Setting::SetContinuous_Win_Times_Cache(5);
    Setting::SetDaily_Best_Time(301.5f);
    Setting::SetLast_Win_Date({2026, 12, 22});
    Setting::ClearDailyData();
    EXPECT_EQ(Setting::Win_Cups_Num(), 0);
    EXPECT_EQ(Setting::Game_Win_Times(), 0);
    EXPECT_EQ(Setting::Zero_Mistake_Win_Times(), 0);
    EXPECT_EQ(Setting::Continuous_Win_Times(), 0);
    EXPECT_EQ(Setting::Daily_Best_Time(), 0.0f);
    EXPECT_EQ(Setting::Continuous_Win_Times_Cache(), 0);
    // The key is removed, not overwritten with a blank date.
    EXPECT_FALSE(fw::PlayerPrefsAES::HasKey("Last_Win_Date"));
    EXPECT_EQ(Setting::Last_Win_Date(), (game::Date{1, 1, 1}));
}

TEST(ObscuredTest, BehavesAsAPlainNumberAndNoticesTampering)
{
    tests::ExpectLogError claim("a protected value was changed from outside the game");
    fw::ObscuredInt mistakes = 2;
    ++mistakes;
    mistakes += 4;
    EXPECT_EQ(mistakes, 7);
    fw::ObscuredFloat time = 83.5f;
    time += 0.25f;
    EXPECT_FLOAT_EQ(time, 83.75f);
    fw::ObscuredInt copy = mistakes;
    EXPECT_EQ(copy, 7);

    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    copy.TamperForTest(0x10);
    // Read once into a plain int while stderr is off, so the expected error stays out of the test
    // output and the later checks do not read the changed copy again.
    int read = copy;
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(read, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "changed from outside"));
    EXPECT_EQ(mistakes, 7) << "other holders are untouched";
}

} // namespace

namespace {

TEST_F(SettingTest, UnreadableStoredValuesReadAsDefaultsAndStay)
{
    tests::ExpectLogError claim("cannot be read");
    Setting::SetEnterGameNum(7);
    Setting::SetLast_Win_Date({2026, 1, 5});
    auto& plain = engine::Prefs::Current();
    // Two of these were stored properly above and are now damaged; ShowTime was not set before, so
    // it exists only as damaged text.
    for (const char* key : {"EnterGameNum", "Last_Win_Date", "ShowTime"}) {
        // Writes past the encryption, straight to the entry's place in the plain store.
        plain.SetString(fw::PlayerPrefsAES::EntryName(key), "not base64 at all!");
    }
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    for (int redraw = 0; redraw < 3; ++redraw) { // the board reads its aids on every redraw
        EXPECT_EQ(Setting::EnterGameNum(), 0);
        EXPECT_EQ(Setting::Last_Win_Date(), (game::Date{1, 1, 1}));
        EXPECT_TRUE(Setting::isShowTime());
    }
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "EnterGameNum"));
    // Three rounds over three entries make nine reads, yet three errors: a repeated read of the
    // same damage stays quiet.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << "each damaged entry is told once";
    // Reading does not repair or delete the entry; the setter below is what replaces it.
    EXPECT_EQ(plain.GetString(fw::PlayerPrefsAES::EntryName("EnterGameNum")), "not base64 at all!");
    Setting::SetEnterGameNum(3);
    EXPECT_EQ(Setting::EnterGameNum(), 3);

    // Damaged again after a good write: told again, once.
    plain.SetString(fw::PlayerPrefsAES::EntryName("EnterGameNum"), "not base64 at all!");
    engine::LogCapture again;
    engine::Log::SetStderrEnabled(false);
    EXPECT_EQ(Setting::EnterGameNum(), 0);
    EXPECT_EQ(Setting::EnterGameNum(), 0);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(again.Count(engine::LogLevel::Error), 1);
}

TEST_F(SettingTest, StoredTextsThatDoNotParseReadAsDefaultsAndAreToldOnce)
{
    // Unlike the damaged entries, these are encrypted correctly and fail only at parsing, which is
    // logged as a warning, not an error.
    fw::PlayerPrefsAES::SetString("EnterGameNum", "seven");
    fw::PlayerPrefsAES::SetString("ShowTime", "maybe");
    fw::PlayerPrefsAES::SetString("Last_Win_Date", "yesterday");
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    for (int redraw = 0; redraw < 3; ++redraw) {
        EXPECT_EQ(Setting::EnterGameNum(), 0);
        EXPECT_TRUE(Setting::isShowTime());
        EXPECT_EQ(Setting::Last_Win_Date(), (game::Date{1, 1, 1}));
    }
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3) << "one line for each entry";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "EnterGameNum"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Last_Win_Date"));
    fw::PlayerPrefsAES::SetString("EnterGameNum", "eight"); // another text: told again
    engine::LogCapture again;
    engine::Log::SetStderrEnabled(false);
    EXPECT_EQ(Setting::EnterGameNum(), 0);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(again.Count(engine::LogLevel::Warning), 1);
}

} // namespace
