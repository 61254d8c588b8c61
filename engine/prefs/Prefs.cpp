#include "engine/prefs/Prefs.hpp"

#include "engine/core/Log.hpp"

#include <chrono>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <system_error>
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
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    if (error) {
        Log::Error("Preferences: cannot create folder " + file.parent_path().string() + ": " +
                   error.message());
    } else if (OpenConnection(file.string())) {
        return;
    }
    file_.clear();
    Log::Error("Preferences: entries are kept in memory only and are lost at exit");
    OpenConnection(MemoryTarget);
}

Prefs::~Prefs()
{
    CloseConnection();
}

bool Prefs::OpenConnection(const std::string& target)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Judge the header ourselves first: SQLite would drop the journal of a file it takes as empty.
        std::string damage = target == MemoryTarget ? std::string() : CheckHeader(target);
        if (damage.empty()) {
            if (sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
                SQLITE_OK) {
                Log::Error("Preferences: cannot open " + target + ": " +
                           (db_ ? sqlite3_errmsg(db_) : "out of memory"));
                CloseConnection();
                return false;
            }
            // Another process (the maintainer tool) may hold the file for a moment.
            sqlite3_busy_timeout(db_, 2000);
            damage = SetUpConnection(target);
        }
        if (damage.empty()) {
            return true;
        }
        CloseConnection();
        if (target == MemoryTarget || attempt == 1) {
            Log::Error("Preferences: cannot set up " + target + ": " + damage);
            return false;
        }
        MoveDamagedAside(damage);
        if (file_.empty()) {
            return false; // could not move it aside: never write over it
        }
    }
    return false;
}

std::string Prefs::CheckHeader(const std::string& target)
{
    std::error_code error;
    auto size = std::filesystem::file_size(target, error);
    if (error || size == 0) {
        return {}; // absent or empty: SQLite makes a fresh store of it
    }
    static constexpr std::string_view Magic("SQLite format 3\0", 16);
    std::ifstream in(target, std::ios::binary);
    std::string header(Magic.size(), '\0');
    if (!in.read(header.data(), static_cast<std::streamsize>(header.size())) || header != Magic) {
        return "not a SQLite database";
    }
    return {};
}

std::string Prefs::SetUpConnection(const std::string& target)
{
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
        return sqlite3_errmsg(db_);
    }
    if (check != "ok") {
        return check;
    }
    // A table of another shape under our name counts as damage: we could not use it anyway. Found
    // before anything is written, so the file moved aside is exactly what we found.
    if (!PrepareStatements(true)) {
        return std::string("unexpected layout: ") + sqlite3_errmsg(db_);
    }
    std::string mode;
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", collect, &mode, nullptr) != SQLITE_OK ||
        (target != MemoryTarget && mode != "wal") ||
        sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, Schema, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareStatements(false)) {
        return sqlite3_errmsg(db_);
    }
    return {};
}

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

Prefs& Prefs::Current()
{
    auto& store = CurrentStore();
    if (!store) {
        Log::Error("Preferences: used before the store was opened; entries are kept in memory only");
        store = std::make_unique<Prefs>(MemoryTarget);
    }
    return *store;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) const
{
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
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const
{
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

bool Prefs::Write(std::string_view key, PrefsType type, const void* value)
{
    if (!upsert_) {
        return false;
    }
    StatementUse use(upsert_->stmt);
    BindKey(*use, key);
    sqlite3_bind_int(*use, 2, static_cast<int>(type));
    switch (type) {
    case PrefsType::Int:
        sqlite3_bind_int(*use, 3, *static_cast<const std::int32_t*>(value));
        break;
    case PrefsType::Float:
        sqlite3_bind_double(*use, 3, *static_cast<const float*>(value));
        break;
    case PrefsType::String: {
        const auto& text = *static_cast<const std::string_view*>(value);
        sqlite3_bind_text(*use, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        break;
    }
    }
    // A single statement outside BEGIN is its own transaction: committed when step returns.
    if (sqlite3_step(*use) != SQLITE_DONE) {
        Log::Error("Preferences: cannot write " + Quoted(key) + ": " + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

void Prefs::SetInt(std::string_view key, std::int32_t value)
{
    Write(key, PrefsType::Int, &value);
}

void Prefs::SetFloat(std::string_view key, float value)
{
    Write(key, PrefsType::Float, &value);
}

void Prefs::SetString(std::string_view key, std::string_view value)
{
    Write(key, PrefsType::String, &value);
}

bool Prefs::HasKey(std::string_view key) const
{
    return TypeOf(key).has_value();
}

std::optional<PrefsType> Prefs::TypeOf(std::string_view key) const
{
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
    if (!remove_) {
        return;
    }
    StatementUse use(remove_->stmt);
    BindKey(*use, key);
    if (sqlite3_step(*use) != SQLITE_DONE) {
        Log::Error("Preferences: cannot delete " + Quoted(key) + ": " + sqlite3_errmsg(db_));
    }
}

void Prefs::DeleteAll()
{
    if (!removeAll_) {
        return;
    }
    StatementUse use(removeAll_->stmt);
    if (sqlite3_step(*use) != SQLITE_DONE) {
        Log::Error(std::string("Preferences: cannot delete all entries: ") + sqlite3_errmsg(db_));
    }
}

std::vector<std::string> Prefs::Keys() const
{
    std::vector<std::string> keys;
    if (!keys_) {
        return keys;
    }
    StatementUse use(keys_->stmt);
    while (sqlite3_step(*use) == SQLITE_ROW) {
        keys.push_back(ColumnText(*use, 0));
    }
    return keys;
}

} // namespace engine
