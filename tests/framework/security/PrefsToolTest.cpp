/*
 * Runs the preferences command in-process against a temporary store and checks its exit code,
 * standard output and error text. The base fixture supplies key records and a data folder, and the
 * store it opened is closed again, because each command opens the store for itself. Tests seed or
 * inspect entries through a helper that opens and closes the store around a callback, so the two
 * never hold it at once. Exit code 0 is success, 1 a failed operation and 2 wrong usage.
 */
#include "framework/security/PrefsTool.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/MD5Util.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

namespace fw {
namespace {

namespace fs = std::filesystem;

class PrefsToolTest : public test::StoreFixture
{
protected:
    // The base SetUp must run first, since it creates the folders and configures the application
    // paths the command later relies on.
    void SetUp() override
    {
        test::StoreFixture::SetUp();
        engine::Prefs::Close(); // the command opens the store itself
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override
    {
        engine::Log::SetStderrEnabled(true);
        test::StoreFixture::TearDown();
    }

    struct Result
    {
        int code;
        std::string out;
        std::string err;
    };
    // The streams are local to each call, so the text in a Result belongs to that one command. The
    // known names are passed on for list, which uses them to put clear names beside hashed ones.
    Result Run(std::vector<std::string> args, const std::vector<std::string>& known = {})
    {
        std::ostringstream out;
        std::ostringstream err;
        const int code = PrefsTool::Run(args, out, err, known);
        return {code, out.str(), err.str()};
    }
    // Puts entries into the data folder's store the way the game does, then closes it.
    template <typename Fill>
    void WithStore(Fill fill)
    {
        engine::Prefs::Open(data / engine::Prefs::FileName);
        fill();
        engine::Prefs::Close();
    }
};

TEST_F(PrefsToolTest, SetThenGetRoundTripsThroughTheEncryptedStore)
{
    const std::string dir = data.string();
    EXPECT_EQ(Run({"set", "--data", dir, "lang", "数独 English"}).code, 0);
    const auto got = Run({"get", "--data", dir, "lang"});
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.out, "数独 English\n");
    EXPECT_EQ(got.err, "");
    EXPECT_FALSE(engine::Prefs::IsOpen());

    // The game reads what the command wrote.
    WithStore([] { EXPECT_EQ(PlayerPrefsAES::GetString("lang"), "数独 English"); });
    // --data may come anywhere.
    EXPECT_EQ(Run({"--data", dir, "get", "lang"}).out, "数独 English\n");
}

TEST_F(PrefsToolTest, GetOfAMissingKeyPrintsNothingAndFails)
{
    WithStore([] { PlayerPrefsAES::SetString("empty", ""); });
    // The second key does exist in the store, yet get answers it just as it answers an absent one:
    // exit code 1 and both streams silent.
    for (const char* key : {"never-written", "empty"}) {
        SCOPED_TRACE(key);
        const auto got = Run({"get", "--data", data.string(), key});
        EXPECT_EQ(got.code, 1);
        EXPECT_EQ(got.out, "");
        EXPECT_EQ(got.err, "");
    }
}

TEST_F(PrefsToolTest, GetOfAnUndecryptableValueReportsAndLeavesIt)
{
    tests::ExpectLogError claim("cannot be read: AES cipher text");
    // Writing through Prefs directly skips the encryption. The entry sits under the MD5 of its
    // name, where get looks for it, but holds text that does not decrypt.
    WithStore([] { engine::Prefs::Current().SetString(MD5Util::GetMD5("SavedRandomGame"), "QUJD"); });
    const auto got = Run({"get", "--data", data.string(), "SavedRandomGame"});
    EXPECT_EQ(got.code, 1);
    EXPECT_EQ(got.out, "");
    EXPECT_NE(got.err.find("cannot be read"), std::string::npos) << got.err;
    // A failed read must not remove or rewrite the entry, so the raw text is still there
    // afterwards.
    WithStore([] { EXPECT_EQ(engine::Prefs::Current().GetString(MD5Util::GetMD5("SavedRandomGame")), "QUJD"); });
}

TEST_F(PrefsToolTest, ListNamesEntriesAndResolvesKnownKeys)
{
    WithStore([] {
        PlayerPrefsAES::SetString("SavedRandomGame", "{}");
        PlayerPrefsAES::SetBool("DailyGameFinish-2021-3-7", true);
        engine::Prefs::Current().SetInt("Sound", 1);
        engine::Prefs::Current().SetString("Theme", "dark");
    });
    // Clear names reach list two ways, as extra arguments and as the known list, and one stored
    // entry is resolved by each. The name lang is known but not stored, so it must add no line.
    const auto got = Run({"list", "--data", data.string(), "DailyGameFinish-2021-3-7"}, {"SavedRandomGame", "lang"});
    EXPECT_EQ(got.code, 0);
    std::vector<std::string> lines;
    std::istringstream in(got.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::vector<std::string> expected = {
        MD5Util::GetMD5("SavedRandomGame") + "\tencrypted\tSavedRandomGame",
        MD5Util::GetMD5("DailyGameFinish-2021-3-7") + "\tencrypted\tDailyGameFinish-2021-3-7",
        "Sound\tplain int",
        "Theme\tplain string",
    };
    // Both sides are sorted, so the test does not depend on the order in which list prints
    // entries.
    std::ranges::sort(lines);
    std::ranges::sort(expected);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(got.out.find("{}"), std::string::npos); // values are never listed

    // With no names given, an MD5 cannot be turned back, so the line ends right after the word
    // encrypted.
    const auto unresolved = Run({"list", "--data", data.string()});
    EXPECT_NE(unresolved.out.find(MD5Util::GetMD5("SavedRandomGame") + "\tencrypted\n"), std::string::npos);
}

TEST_F(PrefsToolTest, ReadingAMissingStoreFailsWithoutCreatingOne)
{
    const auto elsewhere = temp.path / "nowhere";
    for (const char* command : {"get", "list"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command, "--data", elsewhere.string()};
        // Without a key, get would stop as a usage error with code 2 and never reach the missing
        // store.
        if (std::string(command) == "get") {
            args.push_back("lang");
        }
        const auto got = Run(args);
        EXPECT_EQ(got.code, 1);
        EXPECT_NE(got.err.find("no preferences store"), std::string::npos);
        EXPECT_FALSE(fs::exists(elsewhere));
    }
}

TEST_F(PrefsToolTest, MissingKeyRecordIsReported)
{
    // This removes only the copy in the temporary resources folder. Writing has to encrypt, so set
    // fails with code 1 and names the record it lacks.
    RemoveRecord("AESKey");
    const auto set = Run({"set", "--data", data.string(), "lang", "English"});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("AESKey"), std::string::npos);
}

TEST_F(PrefsToolTest, UsageErrorsExitWithTwo)
{
    // The rows cover no command, too few and too many operands for get and set, a command that
    // does not exist, and --data without its value.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"get"},
        {"get", "a", "b"},
        {"set", "key"},
        {"set", "a", "b", "c"},
        {"remove", "key"},
        {"get", "key", "--data"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        const auto got = Run(args);
        EXPECT_EQ(got.code, 2);
        EXPECT_NE(got.err.find("usage"), std::string::npos);
    }
}

} // namespace
} // namespace fw
