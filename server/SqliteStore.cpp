/*
 * Stores the server's data in one SQLite database, behind the Store interface. A call locks the
 * mutex, prepares a statement, binds values, steps or runs it and copies the rows into plain
 * structs, so callers hold nothing tied to the connection. The SELECT prefixes and the Read
 * functions agree on column positions and must change together. For events, accounts and rewards,
 * unique keys in the schema decide about duplicates: the insert is ignored and the changed-row
 * count tells the caller. Multi-row writes go through a Transaction and are stored whole or not at
 * all.
 */
#include "server/Db.hpp"
#include "server/Store.hpp"

#include <chrono>
#include <mutex>
#include <sodium.h>

namespace server {

namespace {

// Runs on each open. IF NOT EXISTS keeps existing tables and their rows, so a column added here
// does not reach a database that already has the table.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS events(
  id INTEGER PRIMARY KEY, digest BLOB NOT NULL UNIQUE, received INTEGER NOT NULL,
  app_id TEXT NOT NULL, udid TEXT NOT NULL, session TEXT NOT NULL, type TEXT NOT NULL,
  time INTEGER NOT NULL, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS feedback(
  id INTEGER PRIMARY KEY, app_id TEXT NOT NULL, udid TEXT NOT NULL, uid TEXT NOT NULL,
  message TEXT NOT NULL, reply TEXT, reply_read INTEGER NOT NULL DEFAULT 0, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS releases(
  app_id TEXT NOT NULL, version_code INTEGER NOT NULL, url TEXT NOT NULL, info TEXT NOT NULL,
  PRIMARY KEY(app_id, version_code));
CREATE TABLE IF NOT EXISTS patches(
  id INTEGER PRIMARY KEY, app_id TEXT NOT NULL, version_code INTEGER NOT NULL, patch_version INTEGER NOT NULL,
  notice TEXT NOT NULL, name TEXT NOT NULL, md5 TEXT NOT NULL, size INTEGER NOT NULL, bytes BLOB NOT NULL,
  UNIQUE(app_id, version_code, patch_version, name));
CREATE TABLE IF NOT EXISTS accounts(
  open_id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL,
  token TEXT NOT NULL, visitor INTEGER NOT NULL, identity_passed INTEGER NOT NULL DEFAULT 0,
  identity_hash TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS accounts_token ON accounts(token);
CREATE TABLE IF NOT EXISTS adverts(
  id INTEGER PRIMARY KEY, type INTEGER NOT NULL, url TEXT NOT NULL, app_id TEXT NOT NULL,
  image_type TEXT NOT NULL, image BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS rewards(
  advert_id INTEGER NOT NULL REFERENCES adverts(id), app_id TEXT NOT NULL, udid TEXT NOT NULL,
  time INTEGER NOT NULL, PRIMARY KEY(advert_id, app_id, udid));
CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, last INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

// Whole seconds since 1970 by the wall clock, so rows written within the same second get equal
// times.
std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The identity of an event for de-duplication: the device and the event's exact text.
std::string EventDigest(const StoredEvent& event)
{
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_state state;
    // No key is passed, so the digest does not depend on the server key and stays comparable if
    // that key changes.
    crypto_generichash_init(&state, nullptr, 0, sizeof digest);
    auto add = [&](const std::string& text) {
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        // Marks where a text ends; without it "ab" then "c" would hash like "a" then "bc".
        const unsigned char separator = 0;
        crypto_generichash_update(&state, &separator, 1);
    };
    // Session, type and time are left out: two events that differ only in those columns count as
    // one.
    add(event.appId);
    add(event.udid);
    add(event.body);
    crypto_generichash_final(&state, digest, sizeof digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

Account ReadAccount(const Statement& row)
{
    Account account;
    account.openId = row.Text(0);
    account.username = row.Text(1);
    account.passwordHash = row.Text(2);
    account.token = row.Text(3);
    account.visitor = row.Int(4) != 0;
    account.identityPassed = row.Int(5) != 0;
    account.identityHash = row.Text(6);
    account.created = row.Int(7);
    return account;
}

// Column 8 is the file content, which is empty when the query began with PatchColumns.
PatchFile ReadPatch(const Statement& row)
{
    return {row.Int(0), row.Text(1), row.Int(2), row.Int(3), row.Text(4), row.Text(5), row.Text(6), row.Int(7),
        row.Text(8)};
}

// Selects an empty string in place of the bytes column, so listings do not load file contents, yet
// ReadPatch still finds nine columns. The trailing space lets a clause be appended.
constexpr const char* PatchColumns =
    "SELECT id, app_id, version_code, patch_version, notice, name, md5, size, '' FROM patches ";

constexpr const char* AccountColumns =
    "SELECT open_id, username, password_hash, token, visitor, identity_passed, identity_hash, created "
    "FROM accounts ";

// The Store methods lock a non-recursive mutex, so they must not call one another. In each, the
// lock is declared first and therefore released last, after the statements and any transaction are
// destroyed.
class SqliteStore final : public Store
{
public:
    explicit SqliteStore(const std::string& file) : db_(file) { db_.Exec(Schema); }

    // Returns how many events were new: sending three events of which one is already stored gives
    // 2. An exception midway leaves the loop before Commit, and the batch is rolled back.
    int AddEvents(std::span<const StoredEvent> events) override
    {
        std::lock_guard lock(mutex_);
        Transaction transaction(db_);
        int added = 0;
        std::int64_t now = Now();
        for (const StoredEvent& event : events) {
            auto insert = db_.Prepare(
                "INSERT OR IGNORE INTO events(digest, received, app_id, udid, session, type, time, body) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
            insert.BindBlob(1, EventDigest(event)).Bind(2, now).Bind(3, event.appId).Bind(4, event.udid);
            insert.Bind(5, event.sessionId).Bind(6, event.type).Bind(7, event.time).Bind(8, event.body);
            added += insert.Run();
        }
        transaction.Commit();
        return added;
    }

    std::int64_t CountEvents() override
    {
        std::lock_guard lock(mutex_);
        auto count = db_.Prepare("SELECT count(*) FROM events");
        // count(*) yields a row even for an empty table, so the result of Step needs no check.
        count.Step();
        return count.Int(0);
    }

    void TouchSession(const std::string& sessionId) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("INSERT OR REPLACE INTO sessions(id, last) VALUES(?, ?)").Bind(1, sessionId).Bind(2, Now()).Run();
    }

    // Returns the time of the last TouchSession in seconds, or 0 for an unknown id; judging
    // whether that is recent is up to the caller.
    std::int64_t SessionAlive(const std::string& sessionId) override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare("SELECT last FROM sessions WHERE id = ?");
        return select.Bind(1, sessionId).Step() ? select.Int(0) : 0;
    }

    std::int64_t AddFeedback(const Feedback& feedback) override
    {
        std::lock_guard lock(mutex_);
        auto insert = db_.Prepare("INSERT INTO feedback(app_id, udid, uid, message, time) VALUES(?, ?, ?, ?, ?)");
        insert.Bind(1, feedback.appId).Bind(2, feedback.udid).Bind(3, feedback.uid).Bind(4, feedback.message);
        insert.Bind(5, Now()).Run();
        // Still under the lock, because an insert by another thread would change the connection's
        // last id.
        return db_.LastInsertId();
    }

    std::vector<Feedback> ListFeedback(const std::string& udid) override
    {
        std::lock_guard lock(mutex_);
        // An empty udid selects the feedback of all devices. coalesce turns the NULL of an
        // unanswered row into empty text.
        auto select = db_.Prepare(udid.empty()
                ? "SELECT id, app_id, udid, uid, message, coalesce(reply, ''), time FROM feedback ORDER BY id"
                : "SELECT id, app_id, udid, uid, message, coalesce(reply, ''), time FROM feedback WHERE udid = ? "
                  "ORDER BY id");
        // The query without WHERE has no placeholder, and binding to a missing one is an error in
        // SQLite.
        if (!udid.empty()) {
            select.Bind(1, udid);
        }
        std::vector<Feedback> list;
        while (select.Step()) {
            list.push_back({select.Int(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                select.Text(5), select.Int(6)});
        }
        return list;
    }

    bool ReplyFeedback(std::int64_t id, const std::string& reply) override
    {
        std::lock_guard lock(mutex_);
        // Clearing reply_read makes a replaced reply count as unread again; zero changed rows
        // means the id does not exist.
        return db_.Prepare("UPDATE feedback SET reply = ?, reply_read = 0 WHERE id = ?").Bind(1, reply).Bind(2, id).Run() >
            0;
    }

    bool HasUnreadReply(const std::string& appId, const std::string& udid) override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare(
            "SELECT EXISTS(SELECT 1 FROM feedback WHERE app_id = ? AND udid = ? AND reply IS NOT NULL "
            "AND reply_read = 0)");
        select.Bind(1, appId).Bind(2, udid).Step();
        return select.Int(0) != 0;
    }

    void MarkRepliesRead(const std::string& udid) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("UPDATE feedback SET reply_read = 1 WHERE udid = ? AND reply IS NOT NULL").Bind(1, udid).Run();
    }

    void AddRelease(const Release& release) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("INSERT OR REPLACE INTO releases(app_id, version_code, url, info) VALUES(?, ?, ?, ?)")
            .Bind(1, release.appId)
            .Bind(2, release.versionCode)
            .Bind(3, release.url)
            .Bind(4, release.info)
            .Run();
    }

    // Newest means the highest version code, not the latest added: storing 5 after 7 still returns
    // 7.
    std::optional<Release> NewestRelease(const std::string& appId) override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare(
            "SELECT app_id, version_code, url, info FROM releases WHERE app_id = ? ORDER BY version_code DESC LIMIT 1");
        if (!select.Bind(1, appId).Step()) {
            return std::nullopt;
        }
        return Release{select.Text(0), select.Int(1), select.Text(2), select.Text(3)};
    }

    // False when the open id or the user name is taken. The identity columns get their defaults
    // and created is set here, so those fields of the argument are not used.
    bool AddAccount(const Account& account) override
    {
        std::lock_guard lock(mutex_);
        auto insert = db_.Prepare(
            "INSERT OR IGNORE INTO accounts(open_id, username, password_hash, token, visitor, created) "
            "VALUES(?, ?, ?, ?, ?, ?)");
        insert.Bind(1, account.openId).Bind(2, account.username).Bind(3, account.passwordHash);
        insert.Bind(4, account.token).Bind(5, account.visitor ? 1 : 0).Bind(6, Now());
        return insert.Run() > 0;
    }

    std::optional<Account> AccountByName(const std::string& username) override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare(std::string(AccountColumns) + "WHERE username = ?");
        if (!select.Bind(1, username).Step()) {
            return std::nullopt;
        }
        return ReadAccount(select);
    }

    std::optional<Account> AccountByToken(const std::string& token) override
    {
        // The token column accepts empty text, so without this check an empty token could match a
        // stored row.
        if (token.empty()) {
            return std::nullopt;
        }
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare(std::string(AccountColumns) + "WHERE token = ?");
        if (!select.Bind(1, token).Step()) {
            return std::nullopt;
        }
        return ReadAccount(select);
    }

    // An account has one token at a time, so the old one stops finding it. An unknown open id
    // changes nothing and raises no error.
    void SetToken(const std::string& openId, const std::string& token) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("UPDATE accounts SET token = ? WHERE open_id = ?").Bind(1, token).Bind(2, openId).Run();
    }

    void SetPasswordHash(const std::string& openId, const std::string& hash) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("UPDATE accounts SET password_hash = ? WHERE open_id = ?").Bind(1, hash).Bind(2, openId).Run();
    }

    // One statement sets the flag and the hash together, so neither is stored without the other.
    void SetIdentity(const std::string& openId, const std::string& identityHash) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("UPDATE accounts SET identity_passed = 1, identity_hash = ? WHERE open_id = ?")
            .Bind(1, identityHash)
            .Bind(2, openId)
            .Run();
    }

    std::vector<Account> ListAccounts() override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare(std::string(AccountColumns) + "ORDER BY created, username");
        std::vector<Account> list;
        while (select.Step()) {
            list.push_back(ReadAccount(select));
        }
        return list;
    }

    // False for an empty list or a patch version that already exists for the app and version code;
    // a stored version is not extended. If two files share a name, the table's unique key makes
    // the insert fail and the whole set is rolled back.
    bool AddPatchVersion(std::span<const PatchFile> files) override
    {
        if (files.empty()) {
            return false;
        }
        std::lock_guard lock(mutex_);
        Transaction transaction(db_);
        // Its app, version code, patch number and notice are written to each row; the same fields
        // in later files are ignored.
        const PatchFile& first = files.front();
        auto exists = db_.Prepare(
            "SELECT EXISTS(SELECT 1 FROM patches WHERE app_id = ? AND version_code = ? AND patch_version = ?)");
        exists.Bind(1, first.appId).Bind(2, first.versionCode).Bind(3, first.patchVersion).Step();
        if (exists.Int(0) != 0) {
            return false;
        }
        for (const PatchFile& file : files) {
            db_.Prepare("INSERT INTO patches(app_id, version_code, patch_version, notice, name, md5, size, bytes) "
                        "VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
                .Bind(1, first.appId)
                .Bind(2, first.versionCode)
                .Bind(3, first.patchVersion)
                .Bind(4, first.notice)
                .Bind(5, file.name)
                .Bind(6, file.md5)
                .Bind(7, file.size)
                .BindBlob(8, file.bytes)
                .Run();
        }
        transaction.Commit();
        return true;
    }

    std::vector<PatchFile> NewestPatch(const std::string& appId, std::int64_t versionCode) override
    {
        std::lock_guard lock(mutex_);
        // The inner query finds the highest patch number for the same app and version, hence both
        // values are bound twice: with patches 1 and 2 stored, only the files of 2 come back. With
        // none stored, MAX is NULL, nothing equals it, and the list is empty.
        auto select = db_.Prepare(std::string(PatchColumns) +
            "WHERE app_id = ? AND version_code = ? AND patch_version = (SELECT MAX(patch_version) FROM patches "
            "WHERE app_id = ? AND version_code = ?) ORDER BY name");
        select.Bind(1, appId).Bind(2, versionCode).Bind(3, appId).Bind(4, versionCode);
        std::vector<PatchFile> list;
        while (select.Step()) {
            list.push_back(ReadPatch(select));
        }
        return list;
    }

    std::optional<PatchFile> PatchFileById(std::int64_t id) override
    {
        std::lock_guard lock(mutex_);
        // Written out because this query loads the real bytes; the column order must still match
        // ReadPatch.
        auto select = db_.Prepare(
            "SELECT id, app_id, version_code, patch_version, notice, name, md5, size, bytes FROM patches WHERE id = ?");
        if (!select.Bind(1, id).Step()) {
            return std::nullopt;
        }
        return ReadPatch(select);
    }

    std::vector<PatchFile> ListPatches() override
    {
        std::lock_guard lock(mutex_);
        auto select =
            db_.Prepare(std::string(PatchColumns) + "ORDER BY app_id, version_code, patch_version, name");
        std::vector<PatchFile> list;
        while (select.Step()) {
            list.push_back(ReadPatch(select));
        }
        return list;
    }

    std::int64_t AddAdvert(const Advert& advert) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("INSERT INTO adverts(type, url, app_id, image_type, image) VALUES(?, ?, ?, ?, ?)")
            .Bind(1, advert.type)
            .Bind(2, advert.url)
            .Bind(3, advert.appId)
            .Bind(4, advert.imageType)
            .BindBlob(5, advert.image)
            .Run();
        return db_.LastInsertId();
    }

    std::vector<Advert> ListAdverts(bool withImages) override
    {
        std::lock_guard lock(mutex_);
        // The empty string keeps the image at position 5 in both queries, so the loop reads them
        // alike.
        auto select = db_.Prepare(withImages ? "SELECT id, type, url, app_id, image_type, image FROM adverts ORDER BY id"
                                             : "SELECT id, type, url, app_id, image_type, '' FROM adverts ORDER BY id");
        std::vector<Advert> list;
        while (select.Step()) {
            list.push_back({select.Int(0), static_cast<int>(select.Int(1)), select.Text(2), select.Text(3),
                select.Text(4), select.Text(5)});
        }
        return list;
    }

    std::optional<Advert> AdvertById(std::int64_t id) override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare("SELECT id, type, url, app_id, image_type, image FROM adverts WHERE id = ?");
        if (!select.Bind(1, id).Step()) {
            return std::nullopt;
        }
        return Advert{select.Int(0), static_cast<int>(select.Int(1)), select.Text(2), select.Text(3), select.Text(4),
            select.Text(5)};
    }

    // The primary key allows one row per advert, app and device, so the first call returns true
    // and later ones false, even when two requests arrive together.
    bool ClaimReward(std::int64_t advertId, const std::string& appId, const std::string& udid) override
    {
        std::lock_guard lock(mutex_);
        return db_.Prepare("INSERT OR IGNORE INTO rewards(advert_id, app_id, udid, time) VALUES(?, ?, ?, ?)")
                   .Bind(1, advertId)
                   .Bind(2, appId)
                   .Bind(3, udid)
                   .Bind(4, Now())
                   .Run() > 0;
    }

    // Only looks. Grant a reward on the result of ClaimReward, since another thread may claim
    // between this check and a later step.
    bool RewardClaimed(std::int64_t advertId, const std::string& appId, const std::string& udid) override
    {
        std::lock_guard lock(mutex_);
        auto select =
            db_.Prepare("SELECT EXISTS(SELECT 1 FROM rewards WHERE advert_id = ? AND app_id = ? AND udid = ?)");
        select.Bind(1, advertId).Bind(2, appId).Bind(3, udid).Step();
        return select.Int(0) != 0;
    }

    // A missing name and a stored empty value both come back as empty text.
    std::string Setting(const std::string& name) override
    {
        std::lock_guard lock(mutex_);
        auto select = db_.Prepare("SELECT value FROM settings WHERE name = ?");
        return select.Bind(1, name).Step() ? select.Text(0) : std::string();
    }

    void SetSetting(const std::string& name, const std::string& value) override
    {
        std::lock_guard lock(mutex_);
        db_.Prepare("INSERT OR REPLACE INTO settings(name, value) VALUES(?, ?)").Bind(1, name).Bind(2, value).Run();
    }

private:
    std::mutex mutex_; // one connection shared by the handler threads
    Connection db_;
};

} // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& file) { return std::make_unique<SqliteStore>(file); }

} // namespace server
