/*
 * Wraps the SQLite C interface in objects that release their handles themselves and report
 * failures of opening, preparing, stepping and executing as DbError. A Statement is bound first,
 * then stepped, and its columns are read after a Step that returned true. Statements must be gone
 * before their Connection, since sqlite3_close refuses to close while any remain.
 */
#include "server/Db.hpp"

#include <sqlite3.h>

namespace server {

namespace {

// SQLite keeps only the latest error per connection, so this must run before any other call on it.
[[noreturn]] void Fail(sqlite3* db, std::string_view what)
{
    throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// Parameters count from 1, columns from 0. SQLITE_TRANSIENT makes SQLite copy the text, so a
// temporary may be passed.
Statement& Statement::Bind(int index, std::string_view text)
{
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes)
{
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindNull(int index)
{
    sqlite3_bind_null(stmt_, index);
    return *this;
}

bool Statement::Step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    Fail(db_, "step");
}

// The count belongs to the latest INSERT, UPDATE or DELETE on the connection, so it means nothing
// after a SELECT.
int Statement::Run()
{
    while (Step()) {
    }
    return sqlite3_changes(db_);
}

std::string Statement::Text(int column) const
{
    // The explicit length keeps embedded zero bytes. NULL and empty values both come back as an
    // empty string; IsNull tells them apart.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

Connection::Connection(const std::string& file)
{
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed,
        // so the text is copied first.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError("open " + file + ": " + message);
    }
    // Handlers run on several threads; a short wait covers the admin commands' writes.
    sqlite3_busy_timeout(db_, 2000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // SQLite applies this setting per connection, so it is needed at each open.
    Exec("PRAGMA foreign_keys=ON");
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::Exec(std::string_view sql)
{
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    std::string text(sql);
    char* error = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DbError("exec: " + message);
    }
}

std::int64_t Connection::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

// IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and not
// halfway through.
Transaction::Transaction(Connection& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.Exec("ROLLBACK");
        } catch (const DbError&) {
            // Nothing more to undo: SQLite rolls back a failed transaction itself.
        }
    }
}

void Transaction::Commit()
{
    db_.Exec("COMMIT");
    // Set only after COMMIT succeeded; if it throws, the destructor still rolls back.
    done_ = true;
}

} // namespace server
