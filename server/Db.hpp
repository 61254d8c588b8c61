#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

/// A failed statement or connection; the message carries SQLite's own text.
class DbError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement. Bind by position (from 1), Step through the rows, read columns
/// (from 0). Reset happens on destruction, so a statement object is used once.
class Statement
{
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete; // owns the SQLite handle
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    /// True while a row is available; false when done. Throws on error.
    bool Step();
    /// Runs to completion; the number of rows changed.
    int Run();

    [[nodiscard]] std::string Text(int column) const;
    [[nodiscard]] std::int64_t Int(int column) const;
    [[nodiscard]] bool IsNull(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

/// A connection in write-ahead-log mode with a busy time-out; one per store.
class Connection
{
public:
    explicit Connection(const std::string& file);
    ~Connection();
    Connection(const Connection&) = delete; // owns the SQLite handle
    Connection& operator=(const Connection&) = delete;

    void Exec(std::string_view sql);
    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    [[nodiscard]] std::int64_t LastInsertId() const;

private:
    sqlite3* db_ = nullptr;
};

/// Begins a transaction that rolls back unless Commit is called.
class Transaction
{
public:
    explicit Transaction(Connection& db);
    ~Transaction();
    Transaction(const Transaction&) = delete; // one commit or rollback
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Connection& db_;
    bool done_ = false;
};

} // namespace server
