/*
 * Tests a typed key-value store kept in a SQLite file, from plain round trips to locked files,
 * full disks, killed writers and damaged databases. The fixture gives each test a new temporary
 * folder and captures the log, so tests can check both the files left behind and the faults
 * reported. Many tests close one store at the end of an inner scope and open another on the same
 * file, so that values must come from disk. RawQuery() reads or alters the table through a
 * separate connection. Where a process limit or a kill is needed, a forked child does the writing
 * and the parent judges the result.
 */
#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <cmath>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another process would see it.
std::string RawQuery(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        // The callback runs once per row and ends each column with '|', with nothing extra between
        // rows: two rows of key and value come out as "a|1|b|2|". An SQL error is not reported and
        // leaves what was gathered so far.
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int count, char** values, char**) {
                for (int i = 0; i < count; ++i) {
                    *static_cast<std::string*>(out) += values[i] ? values[i] : "NULL";
                    *static_cast<std::string*>(out) += '|';
                }
                return 0;
            },
            &result, nullptr);
    }
    sqlite3_close(db);
    return result;
}

// Returns the databases that were moved aside, in no particular order. Their -wal and -shm
// companions are left out, so the size counts databases.
std::vector<fs::path> DamagedCopies(const fs::path& dir)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        auto name = entry.path().filename().string();
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

class PrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetStderrEnabled(false);
        Prefs::Close();
        // mkdtemp() writes the chosen name over the X's, so this must be an array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        file_ = dir_ / Prefs::FileName;
    }
    void TearDown() override
    {
        Prefs::Close();
        fs::remove_all(dir_);
        Log::SetStderrEnabled(true);
    }

    fs::path dir_;
    fs::path file_;
    LogCapture log_;
};

// [SECTION] Round trips and type rules

TEST_F(PrefsTest, ValuesSurviveReopen)
{
    const std::vector<std::int32_t> ints = {0, -1, 7, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // -0.0f equals 0.0f under ==, so the check below also compares signs. 1e-45f rounds to the
    // smallest subnormal float, which would read as 0 if tiny values were flushed.
    const std::vector<float> floats = {0.0f,     -0.0f,  0.1f,
                                       -3.4e38f, 1e-45f, std::numeric_limits<float>::infinity()};
    // The explicit length of 10 keeps the zero byte and the six letters after it, which a C string
    // would drop. The quote and SQL text would break a statement built by pasting values together.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "中文 繁體中文",
                                              std::string("nul\0inside", 10),
                                              "'; DROP TABLE prefs; --",
                                              std::string(5000, 'x')};
    {
        Prefs prefs(file_);
        for (std::size_t i = 0; i < ints.size(); ++i) {
            prefs.SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            prefs.SetFloat("float" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            prefs.SetString("键 \"" + std::to_string(i), strings[i]);
        }
    }
    Prefs prefs(file_);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(i), 12345), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(i);
        float read = prefs.GetFloat("float" + std::to_string(i), 12345.0f);
        EXPECT_EQ(read, floats[i]);
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(prefs.GetString("键 \"" + std::to_string(i), "default"), strings[i]);
    }
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, NanFloatReadsBackAsNan)
{
    Prefs prefs(file_);
    // SQLite stores a NaN bound as a double as NULL, so it needs handling that ordinary floats
    // don't. The check uses isnan because NaN never equals itself.
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
    EXPECT_EQ(prefs.TypeOf("nan"), PrefsType::Float);
}

TEST_F(PrefsTest, ReadOfAnotherTypeGivesTheDefault)
{
    Prefs prefs(file_);
    prefs.SetInt("i", 5);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "5");
    struct Case
    {
        const char* key;
        PrefsType written;
    };
    // PrefsType{} stands for no entry. Reads don't convert: "s" holds the text 5, yet GetInt()
    // gives -9 and only GetString() returns it.
    for (Case c : {Case{"i", PrefsType::Int}, Case{"f", PrefsType::Float}, Case{"s", PrefsType::String},
                   Case{"missing", PrefsType{}}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(prefs.GetInt(c.key, -9), c.written == PrefsType::Int ? 5 : -9);
        EXPECT_EQ(prefs.GetFloat(c.key, -9.0f), c.written == PrefsType::Float ? 2.5f : -9.0f);
        EXPECT_EQ(prefs.GetString(c.key, "dflt"), c.written == PrefsType::String ? "5" : "dflt");
        EXPECT_EQ(prefs.HasKey(c.key), c.written != PrefsType{});
    }
}

TEST_F(PrefsTest, OverwriteChangesValueAndType)
{
    Prefs prefs(file_);
    prefs.SetString("k", "text");
    // A write of another type replaces the old value and type together, so Keys() still lists the
    // key once.
    prefs.SetInt("k", 3);
    EXPECT_EQ(prefs.GetInt("k", 0), 3);
    EXPECT_EQ(prefs.GetString("k", "gone"), "gone");
    EXPECT_EQ(prefs.TypeOf("k"), PrefsType::Int);
    prefs.SetInt("k", 4);
    EXPECT_EQ(prefs.GetInt("k", 0), 4);
    EXPECT_EQ(prefs.Keys(), std::vector<std::string>{"k"});
}

TEST_F(PrefsTest, EmptyStringIsAStoredValue)
{
    Prefs prefs(file_);
    prefs.SetString("empty", "");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_EQ(prefs.GetString("empty", "dflt"), "");
}

TEST_F(PrefsTest, DeleteKeyDeleteAllAndKeys)
{
    {
        Prefs prefs(file_);
        for (const char* key : {"b", "a", "c", "中"}) {
            prefs.SetInt(key, 1);
        }
        // Order is by bytes, not by insertion: the UTF-8 form of 中 starts with 0xE4, above 'c' at
        // 0x63.
        EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"a", "b", "c", "中"}));
        prefs.DeleteKey("b");
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetInt("b", -1), -1);
        EXPECT_FALSE(prefs.TypeOf("b").has_value());
    }
    Prefs prefs(file_);
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"a", "c", "中"}));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Keys().empty());
    prefs.SetInt("after", 2);
    EXPECT_EQ(prefs.GetInt("after", 0), 2);
}

// [SECTION] Process-wide store

TEST_F(PrefsTest, CurrentIsTheOpenedStore)
{
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs& opened = Prefs::Open(file_);
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(&Prefs::Current(), &opened);
    EXPECT_EQ(Prefs::Current().File(), file_);
    Prefs::Current().SetString("k", "v");

    // Opening another file switches the current store; the first keeps its entries.
    Prefs::Open(dir_ / "other" / "prefs.db");
    EXPECT_FALSE(Prefs::Current().HasKey("k"));
    Prefs::Open(file_);
    EXPECT_EQ(Prefs::Current().GetString("k"), "v");
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, CurrentBeforeOpenLogsOnceAndWorksInMemory)
{
    tests::ExpectLogError claim("used before the store was opened");
    Prefs::Current().SetInt("k", 1);
    EXPECT_EQ(Prefs::Current().GetInt("k", 0), 1);
    EXPECT_TRUE(Prefs::Current().File().empty());
    // Current() was called three times by now, but only the first use is reported.
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "before the store was opened"));
}

TEST_F(PrefsTest, UnusableFolderFallsBackToMemory)
{
    tests::ExpectLogError claim1("cannot create folder");
    tests::ExpectLogError claim2("entries are kept in memory only");
    // A plain file at the folder's path makes creating the folder fail. An empty File() then marks
    // a store with no file behind it.
    WriteFile(dir_ / "blocker", "a file where a folder should be");
    Prefs prefs(dir_ / "blocker" / "prefs.db");
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "cannot create folder"));
    EXPECT_TRUE(prefs.File().empty());
    prefs.SetString("k", "v");
    EXPECT_EQ(prefs.GetString("k"), "v");
    EXPECT_EQ(ReadFile(dir_ / "blocker"), "a file where a folder should be");
}

// [SECTION] Journal

TEST_F(PrefsTest, UsesWriteAheadLogAndCommitsEachWrite)
{
    {
        Prefs prefs(file_);
        prefs.SetString("k", "v");
        EXPECT_TRUE(fs::exists(dir_ / "prefs.db-wal"));
        EXPECT_EQ(RawQuery(file_, "PRAGMA journal_mode"), "wal|");
        // Another connection sees the write at once: it was committed when SetString returned.
        EXPECT_EQ(RawQuery(file_, "SELECT type, value FROM prefs WHERE key = 'k'"), "3|v|");
        // The stored type codes are 3 for a string and 1 for an int, so the same row goes from
        // 3|v| to 1|8|.
        prefs.SetInt("k", 8);
        EXPECT_EQ(RawQuery(file_, "SELECT type, value FROM prefs WHERE key = 'k'"), "1|8|");
    }
    // The last connection folds the log into the file and removes it.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.db-wal"));
    EXPECT_EQ(RawQuery(file_, "SELECT value FROM prefs"), "8|");
}

// [SECTION] Faults that are not damage

// Another process's connection that holds the store's file: a write lock (BEGIN IMMEDIATE,
// readers go on) or an exclusive one (locking_mode=EXCLUSIVE, nobody else reads or writes).
class Holder
{
public:
    Holder(const fs::path& file, bool exclusive)
    {
        sqlite3_open(file.c_str(), &db_);
        if (exclusive) {
            // Exclusive mode keeps locks once they are taken, so it is set before the BEGIN and
            // the read that take them.
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;",
                         nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        }
    }
    ~Holder() { Release(); }
    Holder(const Holder&) = delete; // one connection
    Holder& operator=(const Holder&) = delete;

    // Ends the transaction and closes the connection, which frees the file. The null check lets
    // the destructor call it again after an explicit release.
    void Release()
    {
        if (db_) {
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PrefsTest, HeldFileIsLeftInPlaceAndKeptValuesAreWrittenOnceItIsFree)
{
    {
        Prefs prefs(file_);
        prefs.SetString("game", "saved before");
        prefs.SetInt("wins", 7);
        prefs.SetInt("gone", 1);
    }
    for (bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive lock, held before the store opens" : "write lock while playing");
        log_.Clear();
        // Filled at different times: before the store opens in the exclusive round, after a first
        // read in the other.
        std::optional<Holder> holder;
        if (exclusive) {
            holder.emplace(file_, true);
        }
        Prefs prefs(file_);
        if (!exclusive) {
            EXPECT_EQ(prefs.GetString("game"), "saved before");
            holder.emplace(file_, false);
        }
        prefs.SetString("game", "first move");
        prefs.SetString("game", "second move");
        prefs.SetInt("wins", 8);
        prefs.DeleteKey("gone");
        // Reads answer what the player did, though the file has not got it yet.
        EXPECT_FALSE(prefs.IsSaving());
        EXPECT_EQ(prefs.GetString("game"), "second move");
        EXPECT_EQ(prefs.GetInt("wins"), 8);
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"game", "wins"}));
        // Flush() tries the kept writes again and returns false while the lock stands. The four
        // changes and this attempt share one warning.
        EXPECT_FALSE(prefs.Flush());

        EXPECT_EQ(prefs.File(), file_);
        EXPECT_TRUE(DamagedCopies(dir_).empty());
        EXPECT_FALSE(log_.Contains(LogLevel::Error, "damaged"));
        EXPECT_EQ(log_.Count(LogLevel::Warning), 1) << "one line per fault, not one per write";

        holder.reset();
        EXPECT_TRUE(prefs.Flush());
        EXPECT_TRUE(prefs.IsSaving());
        // Only the last value of "game" arrives, and "gone" is absent, so the kept deletion
        // reached the file as well.
        EXPECT_EQ(RawQuery(file_, "SELECT key, value FROM prefs ORDER BY key"), "game|second move|wins|8|");
        prefs.SetInt("gone", 1); // as it was, for the next round
        prefs.SetString("game", "saved before");
        prefs.SetInt("wins", 7);
        EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    }
}

// A full disk, made with a file-size limit in a child process: the store opens (or writes) into
// a wall, and the file it found stays where it was, whole.
TEST_F(PrefsTest, FullDiskIsNotDamage)
{
    {
        Prefs prefs(file_);
        prefs.SetString("game", "saved before");
    }
    for (bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "full when the store opens" : "full while playing");
        // The limit is set in a child because it covers the whole process and, with the hard limit
        // lowered too, an ordinary user could not raise it again.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::optional<Prefs> early;
            if (!atOpen) {
                // Opened before the limit, so this round meets the wall on a write and not on
                // opening.
                early.emplace(file_);
            }
            // By default SIGXFSZ kills a process that exceeds the limit; ignored, it lets the
            // write fail with an error the store can handle.
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {0, 0};
            setrlimit(RLIMIT_FSIZE, &limit);
            Prefs& prefs = early ? *early : early.emplace(file_);
            prefs.SetString("big", std::string(200'000, 'b'));
            // The big value must be readable though it was not saved. When the limit comes before
            // opening, the old entry is out of reach and "game" reads as ""; in the other round it
            // still reads "saved before".
            bool kept = !prefs.IsSaving() && prefs.GetString("big").size() == 200'000 &&
                        prefs.GetString("game") == (atOpen ? "" : "saved before");
            // _exit() skips destructors and exit handlers, so the child can't run the fixture's
            // cleanup on the folder it shares with the parent. The result travels in the exit
            // status.
            _exit(kept ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(DamagedCopies(dir_).empty());
        Prefs prefs(file_);
        EXPECT_EQ(prefs.GetString("game"), "saved before");
    }
}

TEST_F(PrefsTest, FolderAndFilesArePrivate)
{
    // With 022, new files would by default be readable by everyone, so private modes must come
    // from the store. The mask belongs to the whole process and is put back at the end.
    mode_t old = umask(022);
    {
        Prefs prefs(dir_ / "made" / "prefs.db");
        prefs.SetString("k", "v");
        EXPECT_EQ(fs::status(dir_ / "made").permissions() & fs::perms::all, fs::perms::owner_all);
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(fs::status(dir_ / "made" / name).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    // A store left world-readable by an older build is made private when it opens.
    fs::permissions(dir_ / "made" / "prefs.db", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    Prefs prefs(dir_ / "made" / "prefs.db");
    // The mode goes from 0744 to 0600, so the owner's execute bit is dropped along with the
    // others' read access.
    EXPECT_EQ(fs::status(dir_ / "made" / "prefs.db").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    umask(old);
}

// [SECTION] Durability

TEST_F(PrefsTest, KilledWriterLosesNoReturnedWrite)
{
    std::random_device device;
    unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // All rounds share one file, so later ones add to a database whose earlier writers were
    // killed.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only SQLite work here: no test macros in the child.
            close(fds[0]);
            Prefs prefs(file_);
            for (std::int32_t i = 0; i < 1'000'000; ++i) {
                // The index is sent only after both writes have returned, so each index the parent
                // reads is a promise that its rows survive. The letter follows the index (27 gives
                // 200 times 'b'), so a wrong value shows up.
                prefs.SetString("r" + std::to_string(round) + "-" + std::to_string(i),
                                std::string(200, 'a' + i % 26));
                prefs.SetInt("counter" + std::to_string(round), i);
                if (write(fds[1], &i, sizeof i) != sizeof i) {
                    _exit(3);
                }
            }
            _exit(0);
        }
        // The parent's write end must be closed, or the draining loop below would never reach end
        // of file once the child is gone.
        close(fds[1]);
        std::uniform_int_distribution<int> reports(1, 400);
        std::uniform_int_distribution<int> extraMicros(0, 3000);
        int wanted = reports(random);
        std::int32_t last = -1;
        for (int n = 0; n < wanted; ++n) {
            ASSERT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
        }
        // Waiting for 1 to 400 reports and then up to 3000 microseconds lets the kill land at
        // varying points, possibly in the middle of a write.
        std::this_thread::sleep_for(std::chrono::microseconds(extraMicros(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status));
        // Reports still in the pipe were written after their write had returned.
        std::int32_t more = 0;
        while (read(fds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) {
            last = more;
        }
        close(fds[0]);

        Prefs prefs(file_);
        // The child may die after a write returned but before reporting it: with 56 as the last
        // report the counter may hold 57, so only a lower value is a loss.
        EXPECT_GE(prefs.GetInt("counter" + std::to_string(round), -1), last);
        int missing = 0;
        for (std::int32_t i = 0; i <= last; ++i) {
            if (prefs.GetString("r" + std::to_string(round) + "-" + std::to_string(i)) !=
                std::string(200, 'a' + i % 26)) {
                ++missing;
            }
        }
        EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
    }
    EXPECT_TRUE(DamagedCopies(dir_).empty());
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// [SECTION] Damaged files

std::string ValidDatabaseBytes(const fs::path& scratch, int rows)
{
    {
        // The store has to be closed before the file is read, because recent rows may sit in the
        // -wal file until then. With 200 rows of 300 characters, the data fills many pages.
        Prefs prefs(scratch);
        for (int i = 0; i < rows; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(300, 'v'));
        }
    }
    return ReadFile(scratch);
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndReplaced)
{
    tests::ExpectLogError claim("is damaged (");
    std::string valid = ValidDatabaseBytes(dir_ / "scratch.db", 200);
    std::string foreign;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ / "foreign.db").c_str(), &db), SQLITE_OK);
        // This is a sound SQLite file whose prefs table has other columns, so the store must judge
        // the schema and not just the file format.
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x');", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
        foreign = ReadFile(dir_ / "foreign.db");
    }
    std::string badPage = valid;
    // Scribble over the b-tree pages but keep the header, so the file still looks like SQLite.
    for (std::size_t i = 4096; i < badPage.size(); i += 7) {
        // Every seventh byte from 4096 on gets the low byte of i * 31: 0 at 4096, 217 (0xD9) at
        // 4103.
        badPage[i] = static_cast<char>(i * 31);
    }
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"garbage", "this is not a database at all, just some text\n"},
        {"sqlite header then garbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f')},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"scribbled pages", badPage},
        {"foreign table", foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.Clear();
        // Clears the store, its companions and the copy moved aside by the last case, so that
        // exactly one copy is expected below. scratch.db and foreign.db don't match the prefix.
        for (const auto& old : fs::directory_iterator(dir_)) {
            if (old.path().filename().string().starts_with("prefs.db")) {
                fs::remove(old.path());
            }
        }
        WriteFile(file_, c.bytes);
        {
            Prefs prefs(file_);
            EXPECT_TRUE(log_.Contains(LogLevel::Error, "is damaged"));
            EXPECT_TRUE(log_.Contains(LogLevel::Error, "moved aside"));
            EXPECT_EQ(prefs.File(), file_);
            EXPECT_TRUE(prefs.Keys().empty());
            prefs.SetString("fresh", "yes");
        }
        auto copies = DamagedCopies(dir_);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadFile(copies[0]) == c.bytes) << "moved-aside copy differs from what was found";
        // From here on only errors from reopening count, which tests the replacement file by
        // itself.
        log_.Clear();
        Prefs reopened(file_);
        EXPECT_EQ(reopened.GetString("fresh"), "yes");
        EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    }
}

TEST_F(PrefsTest, JournalOfDamagedFileMovesAsideWithIt)
{
    tests::ExpectLogError claim("is damaged (");
    WriteFile(file_, std::string(8192, 'g'));
    WriteFile(dir_ / "prefs.db-wal", "stale journal");
    {
        Prefs prefs(file_);
        prefs.SetInt("k", 1);
    }
    auto copies = DamagedCopies(dir_);
    ASSERT_EQ(copies.size(), 1u);
    // The journal takes the copy's name plus -wal, so the two still belong together and the stale
    // one is not left beside the new database.
    EXPECT_EQ(ReadFile(copies[0].string() + "-wal"), "stale journal");
    Prefs prefs(file_);
    EXPECT_EQ(prefs.GetInt("k", 0), 1);
}

TEST_F(PrefsTest, SecondDamageInTheSameSecondKeepsBothCopies)
{
    tests::ExpectLogError claim("is damaged (");
    for (const char* bytes : {"first garbage", "second garbage"}) {
        WriteFile(file_, bytes);
        // The store closes at the end of each round. The second copy must get a name of its own,
        // or it would overwrite the first.
        Prefs prefs(file_);
    }
    std::vector<std::string> contents;
    for (const auto& copy : DamagedCopies(dir_)) {
        contents.push_back(ReadFile(copy));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

TEST_F(PrefsTest, EmptyFileIsAFreshStoreNotDamage)
{
    // SQLite takes a file of zero bytes for a new database, so there is nothing to move aside.
    WriteFile(file_, "");
    Prefs prefs(file_);
    prefs.SetInt("k", 1);
    EXPECT_EQ(prefs.GetInt("k", 0), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_TRUE(DamagedCopies(dir_).empty());
}

TEST_F(PrefsTest, HostileRowsReadAsDefaults)
{
    {
        // Opening and closing is enough to create the table that the inserts need.
        Prefs prefs(file_);
    }
    // Each row breaks one rule: 99 is no known type, 'twelve' is no integer, 9999999999 exceeds
    // the int32 limit of 2147483647, and the last two hold a blob and a number where a float and a
    // string belong.
    RawQuery(file_, "INSERT INTO prefs VALUES('badtype', 99, 'x');"
                    "INSERT INTO prefs VALUES('intastext', 1, 'twelve');"
                    "INSERT INTO prefs VALUES('toolarge', 1, 9999999999);"
                    "INSERT INTO prefs VALUES('floatasblob', 2, x'00ff');"
                    "INSERT INTO prefs VALUES('stringasint', 3, 42);");
    Prefs prefs(file_);
    EXPECT_EQ(prefs.GetString("badtype", "d"), "d");
    EXPECT_FALSE(prefs.TypeOf("badtype").has_value());
    EXPECT_EQ(prefs.GetInt("intastext", -1), -1);
    EXPECT_EQ(prefs.GetInt("toolarge", -1), -1);
    EXPECT_EQ(prefs.GetFloat("floatasblob", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("stringasint", "d"), "d");
    // Keys() still lists all five rows, readable or not, and the write below replaces a bad one.
    EXPECT_EQ(prefs.Keys().size(), 5u);
    prefs.SetInt("intastext", 12);
    EXPECT_EQ(prefs.GetInt("intastext", -1), 12);
}

} // namespace
} // namespace engine
