#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Runtime;

/// What a stored entry holds; a read of another type gets the caller's default.
enum class PrefsType
{
    Int = 1,
    Float = 2,
    String = 3,
};

/// The platform's plain preferences store: int, float and string entries in one SQLite file.
///
/// Every write is its own committed transaction (write-ahead log, synchronous=NORMAL), so a
/// killed process keeps every write that had returned. A damaged file found at open (not a
/// SQLite file, a failed integrity check, a foreign table) is logged, moved aside as
/// "<file>.damaged-<unix time>" and replaced by a fresh store.
///
/// Any other failure (the file busy or locked by another process, read-only, an I/O error, a
/// full disk) leaves the file where it is. The store then keeps the latest value of each key
/// it could not write, answers reads from them, and writes them all again in one transaction
/// on a later `Retry` (at most once per `RetryInterval`) or `Flush`. SQLite waits at most
/// `BusyMillis` for a lock, so no call stalls a frame; `IsSaving` tells the game.
///
/// Game code reaches the process-wide store through the static `Open`/`Current`/`Close`; tests
/// and tools may also own a `Prefs` of their own. Main thread only, like the rest of the engine.
class Prefs
{
public:
    /// File name of the store inside the data folder.
    static constexpr std::string_view FileName = "prefs.db";

    /// How long one call waits for another process's lock before it keeps the value for later.
    static constexpr int BusyMillis = 10;
    /// Least time between two attempts to write the kept values again.
    static constexpr std::chrono::milliseconds RetryInterval{1000};

    /// Opens (creating folders and file as needed) the store at `file`. ":memory:" gives a store
    /// that lives only as long as this object. A file that cannot be opened at all is logged
    /// and the store falls back to memory, so the game goes on.
    explicit Prefs(const std::filesystem::path& file);
    ~Prefs();
    Prefs(const Prefs&) = delete; // owns the connection and its prepared statements
    Prefs& operator=(const Prefs&) = delete;

    /// Makes the store at `file` the process-wide one (closing the previous one) and returns it.
    static Prefs& Open(const std::filesystem::path& file);
    /// Closes the process-wide store; everything written is already on disk.
    static void Close();
    [[nodiscard]] static bool IsOpen();
    /// Adds a frame system that calls `Retry` on the process-wide store; the id removes it.
    static int InstallRetry(Runtime& runtime);
    /// The process-wide store. Used before `Open`, it logs an error once and opens a store in
    /// memory, so nothing crashes but nothing is kept either.
    [[nodiscard]] static Prefs& Current();

    [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Every entry name, sorted; for the maintainer tool.
    [[nodiscard]] std::vector<std::string> Keys() const;
    /// The type an entry was written with, or nothing when the key is absent.
    [[nodiscard]] std::optional<PrefsType> TypeOf(std::string_view key) const;

    /// The file this store was opened at (empty when it fell back to memory).
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    /// False while some values are kept in memory because the file could not take them.
    [[nodiscard]] bool IsSaving() const { return saving_; }
    /// Writes the kept values now (reopening the file first when it could not be opened).
    /// True when nothing is left unwritten.
    bool Flush();
    /// `Flush` when values are kept and `RetryInterval` has passed since the last attempt.
    void Retry();

private:
    struct Statement;
    // What went wrong with the file: damage is about its contents; anything else is about
    // the moment (busy, locked, read-only, I/O, full disk) and leaves the file alone.
    struct Fault
    {
        enum class Kind
        {
            None,
            Damage,
            Unavailable,
        };
        Kind kind = Kind::None;
        std::string reason;
        explicit operator bool() const { return kind != Kind::None; }
    };
    // A value kept for a later write; no value means the key was deleted.
    using Kept = std::optional<std::variant<std::int32_t, float, std::string>>;
    using Bound = std::variant<std::int32_t, float, std::string_view>;

    bool OpenConnection(const std::string& target);
    static Fault CheckHeader(const std::string& target);
    Fault SetUpConnection(const std::string& target);
    Fault FaultOf(std::string_view what) const;
    bool PrepareStatements(bool onlyIfTableExists);
    void FinalizeStatements();
    void CloseConnection();
    void MoveDamagedAside(std::string_view reason);
    // One upsert or delete, committed on return unless a transaction is open; SQLite's code.
    int Upsert(std::string_view key, const Bound& value);
    int Remove(std::string_view key);
    void Write(std::string_view key, const Bound& value);
    void Keep(std::string_view key, Kept value);
    void SetSaving(bool saving, std::string_view why);
    // The kept value of `key`, when there is one (a kept deletion is a value-less entry).
    [[nodiscard]] const Kept* KeptValue(std::string_view key) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool saving_ = true;
    bool clearAllKept_ = false; // DeleteAll met a fault: the file is cleared before the kept values
    std::map<std::string, Kept, std::less<>> kept_;
    std::chrono::steady_clock::time_point lastAttempt_{};
    std::unique_ptr<Statement> select_;
    std::unique_ptr<Statement> upsert_;
    std::unique_ptr<Statement> remove_;
    std::unique_ptr<Statement> removeAll_;
    std::unique_ptr<Statement> keys_;
};

} // namespace engine
