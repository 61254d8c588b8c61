#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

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
/// killed process keeps every write that had returned. A damaged file found at open is logged,
/// moved aside as "<file>.damaged-<unix time>" and replaced by a fresh store.
///
/// Game code reaches the process-wide store through the static `Open`/`Current`/`Close`; tests
/// and tools may also own a `Prefs` of their own. Main thread only, like the rest of the engine.
class Prefs
{
public:
    /// File name of the store inside the data folder.
    static constexpr std::string_view FileName = "prefs.db";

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

private:
    struct Statement;

    bool OpenConnection(const std::string& target);
    // Each returns what is wrong with the file, or nothing when it is fit to use.
    static std::string CheckHeader(const std::string& target);
    std::string SetUpConnection(const std::string& target);
    bool PrepareStatements(bool onlyIfTableExists);
    void FinalizeStatements();
    void CloseConnection();
    void MoveDamagedAside(std::string_view reason);
    // One upsert, committed on return; `value` points to the C++ value of `type`.
    bool Write(std::string_view key, PrefsType type, const void* value);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> select_;
    std::unique_ptr<Statement> upsert_;
    std::unique_ptr<Statement> remove_;
    std::unique_ptr<Statement> removeAll_;
    std::unique_ptr<Statement> keys_;
};

} // namespace engine
