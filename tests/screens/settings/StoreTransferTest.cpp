/*
 * Exports a played store to a JSON file and imports it into other folders, working on real files
 * under a temporary root. Played fills a folder, ExportCommand writes it out, Import runs the
 * import with a scripted answer, and Entries and Secret read the result back for comparison. Much
 * of this goes through the one current Prefs store of the process, so whoever opens it closes it
 * again before the next step touches the files. The tests cover a full round trip, the backup with
 * the target's own secrets, and the refusals that must leave the target as it was.
 */
#include "screens/settings/StoreTransfer.hpp"

#include "common/Defines.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/InstanceLock.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "play/GameHistory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using game::StoreTransfer;

// Binary mode keeps the bytes as they are, so two readings of a store file can be compared
// exactly. A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array, and root is taken from it after the call.
        char pattern[] = "/tmp/store-transfer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        engine::Application::Configure({.identifier = "transfer-test", .resourcesPath = SUDOKU_RESOURCES_DIR});
    }
    void TearDown() override
    {
        // The store is closed before its files go, and the default configuration is put back for
        // later tests. remove_all reports through ec, so a failed clean-up does not throw.
        engine::Prefs::Close();
        engine::Application::Configure({});
        std::error_code ec;
        fs::remove_all(root, ec);
        engine::Log::SetStderrEnabled(true);
    }

    /// A data folder with a bit of everything, and the folder's own secrets.
    fs::path Played(const std::string& name, const std::string& password)
    {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        engine::Prefs::Open(folder / engine::Prefs::FileName);
        auto& store = engine::Prefs::Current();
        // Eight entries are meant to travel: these three plain ones, then the statistics, one
        // history record, the saved game, a finished day and the language.
        store.SetInt("HighlightDuplicate", 0);
        store.SetInt("SelectedTheme", 2);
        store.SetFloat("Daily_Best_Time", 321.5f);
        fw::PlayerPrefsAES::SetString("Statis_Hard", R"({"CompleteNum":2,"BestTime":300,"TotalGameTime":700,"MaxCombo":2,"CurrentCombo":1})");
        game::GameRecord record;
        record.date = {2026, 12, 24};
        record.difficulty = game::GameDifficulty::Hard;
        record.time = 300;
        record.won = true;
        game::GameHistory::Append(record);
        fw::PlayerPrefsAES::SetString(game::Defines::SavedRandomGameKey, "{\"difficulty\":2}");
        fw::PlayerPrefsAES::SetBool(game::Defines::GetSaveDayGameFinishKeyForDate({2026, 12, 3}), true);
        fw::PlayerPrefsAES::SetString("lang", "zh");
        // These two belong to the folder rather than to the progress. Their values differ from
        // folder to folder, so a test can tell whose secret it finds after an import.
        fw::PlayerPrefsAES::SetString("TavoPass_Password", password);
        fw::PlayerPrefsAES::SetString(std::string(game::Defines::SettingUDID), "device-of-" + name);
        engine::Prefs::Close();
        return folder;
    }

    /// Every entry of a folder's store in the clear, private ones left out.
    static std::vector<fw::StoreEntry> Entries(const fs::path& folder)
    {
        // A separate store object that ends with this call, so the current store is not involved.
        engine::Prefs store(folder / engine::Prefs::FileName);
        return fw::StoreArchive::Read(store, StoreTransfer::KnownKeys(), StoreTransfer::PrivateKeys()).entries;
    }
    // PlayerPrefsAES works on the current store, so the folder is opened as that one for the read.
    // A missing key comes back as an empty string.
    static std::string Secret(const fs::path& folder, const std::string& key)
    {
        engine::Prefs::Open(folder / engine::Prefs::FileName);
        std::string value = fw::PlayerPrefsAES::GetString(key);
        engine::Prefs::Close();
        return value;
    }

    // Runs the import with `answer` as the text typed at the prompt. Both streams are emptied
    // first, so a test sees the messages of this run alone. The result is the exit code: 0 for
    // done, 1 for refused.
    int Import(const fs::path& folder, const fs::path& file, bool yes, bool interactive = false,
               const std::string& answer = "")
    {
        std::istringstream in(answer);
        out.str("");
        err.str("");
        return StoreTransfer::ImportCommand(folder, file, yes, interactive, in, out, err);
    }

    fs::path root;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(StoreTransferTest, ExportThenImportIntoAFreshFolderGivesTheSameEntries)
{
    const fs::path a = Played("a", "pw-a");
    const fs::path file = root / "progress.json";
    ASSERT_EQ(StoreTransfer::ExportCommand(a, file, out, err), 0) << err.str();
    const std::string text = ReadAll(file);
    EXPECT_EQ(text.find("pw-a"), std::string::npos) << "no password in the file";
    EXPECT_EQ(text.find("device-of-a"), std::string::npos) << "no device id in the file";
    EXPECT_NE(text.find("\"key\": \"Statis_Hard\""), std::string::npos);
    // Only the owner may read or write the export, mode 0600.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // This folder does not exist yet, so the import has to create it.
    const fs::path b = root / "b";
    ASSERT_EQ(Import(b, file, true), 0) << err.str();
    EXPECT_EQ(Entries(b), Entries(a));
    EXPECT_EQ(Entries(b).size(), 8u);
    EXPECT_EQ(Secret(b, "TavoPass_Password"), "");
    EXPECT_NE(out.str().find("statistics: 0 entries now, replaced by 1 entry"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("game history: 0 entries (0 games) now, replaced by 1 entry (1 game)"),
              std::string::npos)
        << out.str();
}

TEST_F(StoreTransferTest, ImportKeepsTheOldStoreAsABackupAndTheFoldersOwnSecrets)
{
    const fs::path a = Played("a", "pw-a");
    const fs::path c = Played("c", "pw-c");
    {
        // Played gives both folders the same progress. Changing the language in one makes them
        // differ; without that, the comparisons after the import would hold even if nothing had
        // been copied.
        engine::Prefs::Open(a / engine::Prefs::FileName);
        fw::PlayerPrefsAES::SetString("lang", "en");
        engine::Prefs::Close();
    }
    const auto before = Entries(c);
    const fs::path file = root / "a.json";
    ASSERT_EQ(StoreTransfer::ExportCommand(a, file, out, err), 0);

    // Without the yes flag, consent comes from the typed "y".
    ASSERT_EQ(Import(c, file, false, true, "y\n"), 0) << err.str();
    EXPECT_EQ(Entries(c), Entries(a));
    EXPECT_EQ(Secret(c, "TavoPass_Password"), "pw-c");
    EXPECT_EQ(Secret(c, std::string(game::Defines::SettingUDID)), "device-of-c");
    fs::path backup;
    // The end of the backup's name is not fixed, so it is found by its prefix.
    for (const auto& item : fs::directory_iterator(c)) {
        if (item.path().filename().string().starts_with("prefs.db.backup-")) {
            backup = item.path();
        }
    }
    ASSERT_FALSE(backup.empty()) << out.str();
    EXPECT_NE(out.str().find(backup.string()), std::string::npos);
    // Entries opens a folder by the usual store name, so the backup is copied under that name. It
    // must read as a complete store with the old content.
    fs::create_directories(root / "restored");
    fs::copy_file(backup, root / "restored" / engine::Prefs::FileName);
    EXPECT_EQ(Entries(root / "restored"), before);
}

TEST_F(StoreTransferTest, RefusedImportsChangeNothing)
{
    const fs::path a = Played("a", "pw-a");
    const fs::path c = Played("c", "pw-c");
    const fs::path good = root / "a.json";
    ASSERT_EQ(StoreTransfer::ExportCommand(a, good, out, err), 0);
    std::string text = ReadAll(good);
    const fs::path damaged = root / "damaged.json";
    // Losing the last 40 characters leaves the JSON unclosed.
    std::ofstream(damaged) << text.substr(0, text.size() - 40);
    const fs::path edited = root / "edited.json";
    std::string changed = text;
    // Both strings are four characters with their quotes, and the text stays valid JSON, so the
    // checksum is what has to notice the change.
    changed.replace(changed.find("\"zh\""), 4, "\"en\"");
    std::ofstream(edited) << changed;
    const fs::path foreign = root / "foreign.json";
    std::ofstream(foreign) << R"({"settings":{"theme":"dark"}})";

    const std::string storeBefore = ReadAll(c / engine::Prefs::FileName);
    // `message` is a fragment expected in the error stream. An empty one matches any text, so the
    // "answered no" row checks just the exit code and the untouched folder.
    struct Case
    {
        const char* what;
        fs::path file;
        bool yes;
        bool interactive;
        const char* answer;
        const char* message;
    };
    // The first four rows give consent up front, so the file itself must be the reason for the
    // refusal. The last two use the good file and withhold consent.
    const Case cases[] = {
        {"cut short", damaged, true, false, "", "not JSON"},
        {"edited", edited, true, false, "", "checksum does not match"},
        {"foreign", foreign, true, false, "", "not a Calm Grid Sudoku export"},
        {"missing", root / "nothing.json", true, false, "", "there is no file"},
        {"no terminal and no --yes", good, false, false, "", "not confirmed"},
        {"answered no", good, false, true, "n\n", ""},
    };
    for (const Case& c2 : cases) {
        SCOPED_TRACE(c2.what);
        EXPECT_EQ(Import(c, c2.file, c2.yes, c2.interactive, c2.answer), 1);
        EXPECT_NE(err.str().find(c2.message), std::string::npos) << err.str();
        EXPECT_EQ(ReadAll(c / engine::Prefs::FileName), storeBefore);
        // A refusal has to come before the backup is made, so none may be left behind.
        for (const auto& item : fs::directory_iterator(c)) {
            EXPECT_FALSE(item.path().filename().string().starts_with("prefs.db.backup-")) << item.path();
        }
    }

    // A folder the game is playing in is never replaced under it.
    auto lock = engine::InstanceLock::Acquire(c);
    // The lock is held to the end of the test. File and consent are both good here, which leaves
    // the running game as the reason to refuse.
    ASSERT_TRUE(lock.has_value());
    EXPECT_EQ(Import(c, good, true), 1);
    EXPECT_NE(err.str().find("the game is running"), std::string::npos) << err.str();
    EXPECT_EQ(ReadAll(c / engine::Prefs::FileName), storeBefore);
}

} // namespace
