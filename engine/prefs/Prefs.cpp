/*
 * Stores typed key/value entries in a SQLite file and keeps the program running when that file
 * cannot be used. Opening sorts faults into two kinds: a damaged file is renamed and replaced by a
 * fresh one, an unavailable file is left alone and tried again. Reads ask kept_ first and the
 * database second; writes go straight to the database while saving_ is true. After a failed write
 * saving_ turns false, and new values and deletions gather in kept_ until Flush writes them in one
 * transaction. Between calls, saving_ being true means that nothing is kept.
 */
#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace engine {

// Owns one prepared statement; prepared once when the store opens.
struct Prefs::Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

namespace {

constexpr const char* MemoryTarget = ":memory:";

// The value column has no declared type, so SQLite keeps the storage class we bind.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

std::unique_ptr<Prefs>& CurrentStore()
{
    static std::unique_ptr<Prefs> store;
    return store;
}

// Resets the statement and clears its bindings whichever way the caller leaves.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse()
    {
        // A SELECT that stopped on a row keeps its read transaction open until the reset; clearing
        // the bindings then drops the pointer that Upsert binds with SQLITE_STATIC.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete; // one reset per use
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* operator*() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

void BindKey(sqlite3_stmt* stmt, std::string_view key)
{
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The text is fetched before the size: sqlite3_column_text may convert the value, and
// sqlite3_column_bytes then counts the bytes of the converted text. Using the size keeps NULs
// inside a string.
std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::string Quoted(std::string_view key)
{
    std::string text = "\"";
    text += key;
    text += '"';
    return text;
}

} // namespace

Prefs::Prefs(const std::filesystem::path& file)
{
    if (file == MemoryTarget) {
        OpenConnection(MemoryTarget);
        return;
    }
    file_ = file;
    std::error_code error;
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), error)) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (!error) {
            std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all, error);
        }
    }
    if (error) {
        Log::Error("Preferences: cannot create folder " + file.parent_path().string() + ": " +
                   error.message());
        file_.clear();
        Log::Error("Preferences: entries are kept in memory only and are lost at exit");
        OpenConnection(MemoryTarget);
        return;
    }
    // An unavailable file also gives false, but leaves file_ set: then nothing is opened here,
    // values gather in kept_ and Flush tries the file again.
    if (!OpenConnection(file.string()) && db_ == nullptr && file_.empty()) {
        // Damaged and could not be moved aside: never write over it.
        Log::Error("Preferences: entries are kept in memory only and are lost at exit");
        OpenConnection(MemoryTarget);
    }
}

Prefs::~Prefs()
{
    if (!kept_.empty() || clearAllKept_) {
        Flush(); // a last chance for what the file could not take earlier
    }
    if (!kept_.empty() || clearAllKept_) {
        Log::Error("Preferences: " + std::to_string(kept_.size()) +
                   " entries could not be written to " + file_.string() + " and are lost");
    }
    CloseConnection();
}

// Sorts the connection's latest error by its primary code, the low byte: SQLITE_CORRUPT_INDEX is
// 779, and 779 & 0xff is 11, SQLITE_CORRUPT, hence Damage. Whatever is not clearly damage counts
// as Unavailable, which leaves the file where it is. Call it before another SQLite call on db_
// replaces the error.
Prefs::Fault Prefs::FaultOf(std::string_view what) const
{
    int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
    std::string reason(what);
    reason += db_ ? sqlite3_errmsg(db_) : "out of memory";
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {Fault::Kind::Damage, reason};
    default:
        return {Fault::Kind::Unavailable, reason};
    }
}

// Runs at most twice: when the first pass finds damage and the file is moved aside, the second
// makes a fresh store under the same name. On true db_ is open with its statements prepared; on
// false db_ is null.
bool Prefs::OpenConnection(const std::string& target)
{
    const bool memory = target == MemoryTarget;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Judge the header ourselves first: SQLite would drop the journal of a file it takes as empty.
        Fault fault = memory ? Fault{} : CheckHeader(target);
        if (!fault) {
            if (!memory) {
                // Made by us, private from the first byte; SQLite gives its journals the same mode.
                int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                // The mode given to open applies only to a file it creates, so fchmod also narrows
                // an existing one. The descriptor is closed before SQLite opens the file, because
                // closing one drops the process's POSIX locks on it.
                if (fd >= 0) {
                    ::fchmod(fd, 0600);
                    ::close(fd);
                }
            }
            if (sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
                SQLITE_OK) {
                fault = FaultOf("cannot open: ");
            } else {
                sqlite3_busy_timeout(db_, BusyMillis);
                fault = SetUpConnection(target);
            }
        }
        if (!fault) {
            for (const char* suffix : {"-wal", "-shm"}) {
                std::error_code ignored;
                if (std::filesystem::exists(target + suffix, ignored)) {
                    std::filesystem::permissions(target + suffix, std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::owner_write,
                                                 ignored);
                }
            }
            return true;
        }
        CloseConnection();
        if (fault.kind == Fault::Kind::Unavailable) {
            // The file is left exactly as it is; what the game writes is kept until it can be written.
            SetSaving(false, "opening: " + fault.reason);
            return false;
        }
        if (memory || attempt == 1) {
            Log::Error("Preferences: cannot set up " + target + ": " + fault.reason);
            return false;
        }
        MoveDamagedAside(fault.reason);
        // Cleared by MoveDamagedAside when the rename failed; another pass would only meet the
        // same damaged file.
        if (file_.empty()) {
            return false;
        }
    }
    return false;
}

// Compares the first 16 bytes with the signature that starts a SQLite 3 file; the length is
// spelled out because the sixteenth byte is a NUL. A file of 5 bytes fails the read and counts as
// damage, while one that cannot be opened is only unavailable.
Prefs::Fault Prefs::CheckHeader(const std::string& target)
{
    std::error_code error;
    auto size = std::filesystem::file_size(target, error);
    if (error || size == 0) {
        return {}; // absent or empty: SQLite makes a fresh store of it
    }
    static constexpr std::string_view Magic("SQLite format 3\0", 16);
    std::ifstream in(target, std::ios::binary);
    if (!in) {
        return {Fault::Kind::Unavailable, "cannot read " + target};
    }
    std::string header(Magic.size(), '\0');
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size())) || header != Magic) {
        return {Fault::Kind::Damage, "not a SQLite database"};
    }
    return {};
}

Prefs::Fault Prefs::SetUpConnection(const std::string& target)
{
    // sqlite3_exec calls this once per row, and the zero returned lets it go on. Rows are joined
    // with "; ", so several findings of quick_check make one reason, while a sound file gives just
    // "ok".
    auto collect = [](void* out, int, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (!text.empty()) {
            text += "; ";
        }
        text += values[0] ? values[0] : "";
        return 0;
    };
    std::string check;
    if (sqlite3_exec(db_, "PRAGMA quick_check", collect, &check, nullptr) != SQLITE_OK) {
        return FaultOf("");
    }
    if (check != "ok") {
        return {Fault::Kind::Damage, check};
    }
    // A table of another shape under our name counts as damage: we could not use it anyway. Found
    // before anything is written, so the file moved aside is exactly what we found.
    if (!PrepareStatements(true)) {
        Fault fault = FaultOf("unexpected layout: ");
        // SQLITE_ERROR covers SQL that does not fit the schema, such as a prefs table without a
        // type column; a lock or I/O failure has its own code and leaves the file in place.
        if ((sqlite3_extended_errcode(db_) & 0xff) == SQLITE_ERROR) {
            fault.kind = Fault::Kind::Damage;
        }
        return fault;
    }
    std::string mode;
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", collect, &mode, nullptr) != SQLITE_OK) {
        return FaultOf("");
    }
    if (target != MemoryTarget && mode != "wal") {
        return {Fault::Kind::Unavailable, "the write-ahead log cannot be used (journal mode " + mode + ")"};
    }
    // The schema comes before PrepareStatements(false): SQLite resolves table names while
    // preparing, so on a new file the statements would fail without it.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, Schema, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareStatements(false)) {
        return FaultOf("");
    }
    return {};
}

// With true this is a trial: an absent table passes, since the schema will create it, and an
// existing one must accept all five statements, which are then dropped. With false the statements
// stay for use. After a failure every slot is empty, which is what the readers and writers test
// for.
bool Prefs::PrepareStatements(bool onlyIfTableExists)
{
    if (onlyIfTableExists) {
        sqlite3_stmt* probe = nullptr;
        sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1,
                           &probe, nullptr);
        bool exists = probe != nullptr && sqlite3_step(probe) == SQLITE_ROW;
        sqlite3_finalize(probe);
        if (!exists) {
            return true;
        }
    }
    auto prepare = [this](std::unique_ptr<Statement>& slot, const char* sql) {
        slot = std::make_unique<Statement>();
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot->stmt, nullptr) == SQLITE_OK;
    };
    bool prepared =
        prepare(select_, "SELECT type, value FROM prefs WHERE key = ?1") &&
        prepare(upsert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) "
                         "DO UPDATE SET type = excluded.type, value = excluded.value") &&
        prepare(remove_, "DELETE FROM prefs WHERE key = ?1") && prepare(removeAll_, "DELETE FROM prefs") &&
        prepare(keys_, "SELECT key FROM prefs ORDER BY key");
    if (!prepared || onlyIfTableExists) {
        // The trial statements go again: the journal mode changes next, with no statement open.
        FinalizeStatements();
    }
    return prepared;
}

void Prefs::FinalizeStatements()
{
    keys_.reset();
    removeAll_.reset();
    remove_.reset();
    upsert_.reset();
    select_.reset();
}

// Statements go first, as sqlite3_close_v2 would otherwise keep the connection alive until the
// last was finalized. A null db_ with file_ set makes Flush open the file again.
void Prefs::CloseConnection()
{
    FinalizeStatements();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Prefs::MoveDamagedAside(std::string_view reason)
{
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::string base = file_.string() + ".damaged-" + std::to_string(now);
    std::string aside = base;
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    if (error) {
        Log::Error("Preferences: " + file_.string() + " is damaged (" + std::string(reason) +
                   ") and cannot be moved aside: " + error.message());
        file_.clear();
        return;
    }
    // The journal files belong to the damaged file; left behind, they would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = file_.string() + suffix;
        if (std::filesystem::exists(journal, error)) {
            std::filesystem::rename(journal, aside + suffix, error);
        }
    }
    Log::Error("Preferences: " + file_.string() + " is damaged (" + std::string(reason) +
               "); moved aside to " + aside + " and started a fresh store");
}

Prefs& Prefs::Open(const std::filesystem::path& file)
{
    auto& store = CurrentStore();
    store.reset(); // close first, so a store reopened at the same path sees one connection
    store = std::make_unique<Prefs>(file);
    return *store;
}

void Prefs::Close()
{
    CurrentStore().reset();
}

bool Prefs::IsOpen()
{
    return CurrentStore() != nullptr;
}

// Never leaves the caller without a store: one used too early lives in memory, and a later Open
// discards it with its entries.
Prefs& Prefs::Current()
{
    auto& store = CurrentStore();
    if (!store) {
        Log::Error("Preferences: used before the store was opened; entries are kept in memory only");
        store = std::make_unique<Prefs>(MemoryTarget);
    }
    return *store;
}

int Prefs::InstallRetry(Runtime& runtime)
{
    return runtime.AddSystem(FrameSystem::StoreRetry, [] {
        // Asks IsOpen first, because Current would create a memory store just for the retry.
        if (IsOpen()) {
            Current().Retry();
        }
    });
}

// Gives three answers: a pointer to a kept value, a pointer to an empty Kept for an entry whose
// deletion is waiting, or null when the database has the say. After a kept DeleteAll, a key
// without its own entry gets the shared empty Kept, so old rows in the file stay hidden.
const Prefs::Kept* Prefs::KeptValue(std::string_view key) const
{
    auto found = kept_.find(key);
    if (found != kept_.end()) {
        return &found->second;
    }
    static const Kept cleared;
    return clearAllKept_ ? &cleared : nullptr;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    if (const Kept* kept = KeptValue(key)) {
        // A kept deletion or a value of another type ends here with the default; the row in the
        // file is older and must not show through.
        const auto* value = *kept ? std::get_if<std::int32_t>(&**kept) : nullptr;
        return value ? *value : defaultValue;
    }
    if (!select_) {
        return defaultValue;
    }
    StatementUse use(select_->stmt);
    BindKey(*use, key);
    if (sqlite3_step(*use) != SQLITE_ROW || sqlite3_column_int(*use, 0) != static_cast<int>(PrefsType::Int) ||
        sqlite3_column_type(*use, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    sqlite3_int64 value = sqlite3_column_int64(*use, 1);
    // The column can hold more than 32 bits: 3000000000 yields the default, where a plain cast
    // would give -1294967296.
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const
{
    if (const Kept* kept = KeptValue(key)) {
        const auto* value = *kept ? std::get_if<float>(&**kept) : nullptr;
        return value ? *value : defaultValue;
    }
    if (!select_) {
        return defaultValue;
    }
    StatementUse use(select_->stmt);
    BindKey(*use, key);
    if (sqlite3_step(*use) != SQLITE_ROW ||
        sqlite3_column_int(*use, 0) != static_cast<int>(PrefsType::Float)) {
        return defaultValue;
    }
    switch (sqlite3_column_type(*use, 1)) {
    case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(*use, 1));
    case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN(); // SQLite stores a NaN as NULL
    default:
        return defaultValue;
    }
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const
{
    if (const Kept* kept = KeptValue(key)) {
        const auto* value = *kept ? std::get_if<std::string>(&**kept) : nullptr;
        return value ? *value : std::string(defaultValue);
    }
    if (!select_) {
        return std::string(defaultValue);
    }
    StatementUse use(select_->stmt);
    BindKey(*use, key);
    if (sqlite3_step(*use) != SQLITE_ROW ||
        sqlite3_column_int(*use, 0) != static_cast<int>(PrefsType::String) ||
        sqlite3_column_type(*use, 1) != SQLITE_TEXT) {
        return std::string(defaultValue);
    }
    return ColumnText(*use, 1);
}

// Returns SQLITE_OK or the code of the failed step, and SQLITE_CANTOPEN when no statement is
// prepared, so Write and Flush handle a closed store like any other failed write.
int Prefs::Upsert(std::string_view key, const Bound& value)
{
    if (!upsert_) {
        return SQLITE_CANTOPEN;
    }
    StatementUse use(upsert_->stmt);
    BindKey(*use, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(*use, 2, static_cast<int>(PrefsType::Int));
        sqlite3_bind_int(*use, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(*use, 2, static_cast<int>(PrefsType::Float));
        sqlite3_bind_double(*use, 3, *real);
    } else {
        const auto text = std::get<std::string_view>(value);
        sqlite3_bind_int(*use, 2, static_cast<int>(PrefsType::String));
        sqlite3_bind_text(*use, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // A single statement outside BEGIN is its own transaction: committed when step returns.
    int code = sqlite3_step(*use);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int Prefs::Remove(std::string_view key)
{
    if (!remove_) {
        return SQLITE_CANTOPEN;
    }
    StatementUse use(remove_->stmt);
    BindKey(*use, key);
    int code = sqlite3_step(*use);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Holds one entry per key, the latest: SetInt("a", 1) and then DeleteKey("a") leave a single empty
// Kept, which Flush turns into a delete.
void Prefs::Keep(std::string_view key, Kept value)
{
    auto found = kept_.find(key);
    if (found == kept_.end()) {
        kept_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
}

// Acts only on a change, so a long outage logs one warning. Turning saving off also starts the
// retry interval, which spares the failing file an attempt in the next frame.
void Prefs::SetSaving(bool saving, std::string_view why)
{
    if (saving == saving_) {
        return;
    }
    saving_ = saving;
    if (!saving) {
        lastAttempt_ = std::chrono::steady_clock::now();
        Log::Warning("Preferences: cannot write " + file_.string() + " right now (" + std::string(why) +
                     "); the latest values are kept and written again later");
    } else {
        Log::Info("Preferences: " + file_.string() + " takes writes again; every kept value is written");
    }
}

void Prefs::Write(std::string_view key, const Bound& value)
{
    auto keep = [&] {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string_view>) {
                    Keep(key, std::string(v));
                } else {
                    Keep(key, v);
                }
            },
            value);
    };
    if (!saving_) {
        // Later values go after the kept ones, never before them.
        keep();
        Retry();
        return;
    }
    if (Upsert(key, value) != SQLITE_OK) {
        // Read now, since a later call on db_ replaces the message.
        std::string why = db_ ? sqlite3_errmsg(db_) : "not open";
        keep();
        SetSaving(false, "writing " + Quoted(key) + ": " + why);
    }
}

void Prefs::SetInt(std::string_view key, std::int32_t value)
{
    Write(key, value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Write(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    Write(key, value);
}

bool Prefs::HasKey(std::string_view key) const
{
    return TypeOf(key).has_value();
}

std::optional<PrefsType> Prefs::TypeOf(std::string_view key) const
{
    if (const Kept* kept = KeptValue(key)) {
        if (!*kept) {
            return std::nullopt;
        }
        // Indexed by the alternative the kept variant holds, so the order here must match its
        // types: index 1 gives Float.
        static constexpr PrefsType Types[] = {PrefsType::Int, PrefsType::Float, PrefsType::String};
        return Types[(*kept)->index()];
    }
    if (!select_) {
        return std::nullopt;
    }
    StatementUse use(select_->stmt);
    BindKey(*use, key);
    if (sqlite3_step(*use) != SQLITE_ROW) {
        return std::nullopt;
    }
    int type = sqlite3_column_int(*use, 0);
    if (type < static_cast<int>(PrefsType::Int) || type > static_cast<int>(PrefsType::String)) {
        return std::nullopt;
    }
    return static_cast<PrefsType>(type);
}

void Prefs::DeleteKey(std::string_view key)
{
    if (!saving_) {
        // The empty Kept hides the row still in the file until the delete can be written.
        Keep(key, std::nullopt);
        Retry();
        return;
    }
    if (Remove(key) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "not open";
        Keep(key, std::nullopt);
        SetSaving(false, "deleting " + Quoted(key) + ": " + why);
    }
}

void Prefs::DeleteAll()
{
    if (saving_ && removeAll_) {
        StatementUse use(removeAll_->stmt);
        if (sqlite3_step(*use) == SQLITE_DONE) {
            return;
        }
    }
    std::string why = db_ ? sqlite3_errmsg(db_) : "not open";
    // Values kept so far are older than this clear and go; those set later are kept beside
    // clearAllKept_ and written after the delete. No attempt is made here while saving is off: a
    // later Retry or Flush does it.
    kept_.clear();
    clearAllKept_ = true;
    SetSaving(false, "deleting all entries: " + why);
}

// Merges two sources: sorted keys from the file, left out when a clear is waiting, and kept_. With
// a and c in the file, a kept b is inserted between them and a kept deletion of c removes it,
// giving a, b.
std::vector<std::string> Prefs::Keys() const
{
    std::vector<std::string> keys;
    if (keys_ && !clearAllKept_) {
        StatementUse use(keys_->stmt);
        while (sqlite3_step(*use) == SQLITE_ROW) {
            keys.push_back(ColumnText(*use, 0));
        }
    }
    for (const auto& [key, value] : kept_) {
        // Relies on SQLite's default byte-wise order for text agreeing with std::string's
        // comparison; otherwise the search could miss a listed key.
        auto at = std::lower_bound(keys.begin(), keys.end(), key);
        bool listed = at != keys.end() && *at == key;
        if (value && !listed) {
            keys.insert(at, key);
        } else if (!value && listed) {
            keys.erase(at);
        }
    }
    return keys;
}

// Cheap enough for each frame: it returns at once while saving is on or the interval still runs.
// steady_clock keeps changes to the system time from altering the wait.
void Prefs::Retry()
{
    if (saving_ || std::chrono::steady_clock::now() - lastAttempt_ < RetryInterval) {
        return;
    }
    Flush();
}

// Returns true when nothing is left to write. On false kept_ and clearAllKept_ are unchanged, so
// the next attempt starts from the full set.
bool Prefs::Flush()
{
    if (saving_) {
        return true;
    }
    lastAttempt_ = std::chrono::steady_clock::now();
    if (db_ == nullptr && !file_.empty()) {
        // Opened while the file could not be used: try again (quietly, the fault is logged).
        if (!OpenConnection(file_.string())) {
            return false;
        }
    }
    // IMMEDIATE takes the write lock at the start, so a busy database is met here and not halfway
    // through the values.
    if (db_ == nullptr || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    // Everything kept goes in one transaction: the file never holds half of it.
    int code = SQLITE_OK;
    // The clear goes first, or it would delete the kept values written in the same transaction.
    if (clearAllKept_ && removeAll_) {
        StatementUse use(removeAll_->stmt);
        code = sqlite3_step(*use) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    for (auto it = kept_.begin(); code == SQLITE_OK && it != kept_.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            code = Remove(key);
            continue;
        }
        code = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    return Upsert(key, std::string_view(v));
                } else {
                    return Upsert(key, v);
                }
            },
            *value);
    }
    if (code != SQLITE_OK || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Undoes the partial batch and ends the transaction; a BEGIN inside one still open would
        // fail at the next attempt.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    kept_.clear();
    clearAllKept_ = false;
    SetSaving(true, {});
    return true;
}

} // namespace engine
