#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace server {

/// One analytics event as received; `body` is the event's own JSON text.
struct StoredEvent
{
    std::string appId;
    std::string udid;
    std::string sessionId;
    std::string type;
    std::int64_t time = 0;
    std::string body;
};

struct Feedback
{
    std::int64_t id = 0;
    std::string appId;
    std::string udid;
    std::string uid;
    std::string message;
    std::string reply;
    std::int64_t time = 0;
};

/// A published build of the game, offered by the update check to older versions.
struct Release
{
    std::string appId;
    std::int64_t versionCode = 0;
    std::string url;
    std::string info;
};

/// One file of a published content patch version. A version is the whole set of files that
/// an installed game of one version code should have; `bytes` is empty in listings.
struct PatchFile
{
    std::int64_t id = 0;
    std::string appId;
    std::int64_t versionCode = 0; // the game version the patch is for
    std::int64_t patchVersion = 0;
    std::string notice;
    std::string name; // a plain file name (patch::IsSafeName)
    std::string md5;
    std::int64_t size = 0;
    std::string bytes;
};

/// An account. Only a password hash and, after the identity check, a keyed hash of the
/// identity number are kept: neither the password nor the number can be read back.
struct Account
{
    std::string openId;
    std::string username;
    std::string passwordHash;
    std::string token;
    bool visitor = false;
    bool identityPassed = false;
    std::string identityHash;
    std::int64_t created = 0;
};

struct Advert
{
    std::int64_t id = 0;
    int type = 1; // 1 install, 2 view
    std::string url;
    std::string appId; // empty: every app
    std::string imageType; // "image/png", "image/jpeg"
    std::string image;
};

/// Everything the back-end keeps. One interface so that another database (PostgreSQL for
/// several machines) can take SQLite's place without touching the handlers. Every call is
/// safe from several threads at once.
class Store
{
public:
    virtual ~Store() = default;

    /// Stores the events that are new; an event already stored (the same device sending
    /// the same event again after a lost answer) is skipped. Returns how many were new.
    virtual int AddEvents(std::span<const StoredEvent> events) = 0;
    [[nodiscard]] virtual std::int64_t CountEvents() = 0;
    /// Records that a session was alive now (heartbeats).
    virtual void TouchSession(const std::string& sessionId) = 0;
    /// Unix seconds of the session's last heartbeat; 0 when none came.
    [[nodiscard]] virtual std::int64_t SessionAlive(const std::string& sessionId) = 0;

    virtual std::int64_t AddFeedback(const Feedback& feedback) = 0;
    [[nodiscard]] virtual std::vector<Feedback> ListFeedback(const std::string& udid) = 0;
    virtual bool ReplyFeedback(std::int64_t id, const std::string& reply) = 0;
    /// Whether a reply waits unread for this device; MarkRepliesRead when it has been shown.
    [[nodiscard]] virtual bool HasUnreadReply(const std::string& appId, const std::string& udid) = 0;
    virtual void MarkRepliesRead(const std::string& udid) = 0;

    virtual void AddRelease(const Release& release) = 0;
    [[nodiscard]] virtual std::optional<Release> NewestRelease(const std::string& appId) = 0;

    /// Publishes every file of one patch version at once; false (nothing stored) when that
    /// version of that app and game version exists already.
    virtual bool AddPatchVersion(std::span<const PatchFile> files) = 0;
    /// The files of the newest patch version for this app and game version, without their
    /// bytes, in name order; empty when none was published.
    [[nodiscard]] virtual std::vector<PatchFile> NewestPatch(const std::string& appId, std::int64_t versionCode) = 0;
    [[nodiscard]] virtual std::optional<PatchFile> PatchFileById(std::int64_t id) = 0;
    /// Every published file without its bytes, by app, game version, patch version and name.
    [[nodiscard]] virtual std::vector<PatchFile> ListPatches() = 0;

    /// False when the user name is taken.
    virtual bool AddAccount(const Account& account) = 0;
    [[nodiscard]] virtual std::optional<Account> AccountByName(const std::string& username) = 0;
    [[nodiscard]] virtual std::optional<Account> AccountByToken(const std::string& token) = 0;
    virtual void SetToken(const std::string& openId, const std::string& token) = 0;
    virtual void SetPasswordHash(const std::string& openId, const std::string& hash) = 0;
    virtual void SetIdentity(const std::string& openId, const std::string& identityHash) = 0;
    [[nodiscard]] virtual std::vector<Account> ListAccounts() = 0;

    virtual std::int64_t AddAdvert(const Advert& advert) = 0;
    [[nodiscard]] virtual std::vector<Advert> ListAdverts(bool withImages) = 0;
    [[nodiscard]] virtual std::optional<Advert> AdvertById(std::int64_t id) = 0;
    /// True when this device claims the advert's reward for the first time.
    virtual bool ClaimReward(std::int64_t advertId, const std::string& appId, const std::string& udid) = 0;
    [[nodiscard]] virtual bool RewardClaimed(std::int64_t advertId, const std::string& appId,
        const std::string& udid) = 0;

    /// A small server setting by name (the client configuration handed out, the
    /// heartbeat period); empty when unset.
    [[nodiscard]] virtual std::string Setting(const std::string& name) = 0;
    virtual void SetSetting(const std::string& name, const std::string& value) = 0;
};

/// The SQLite store in one file (created when missing, write-ahead log).
std::unique_ptr<Store> OpenSqliteStore(const std::string& file);

} // namespace server
