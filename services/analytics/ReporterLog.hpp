#pragma once

#include "framework/json/fwd.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}

namespace game {

/// The analytics reporter's own files and sessions, below the app's data folder:
/// "kelgame/session", "kelgame/param", "kelgame/config", event files "kelgame/event/<unix
/// time>" of up to 50 events, and "kelgame/event/pending" for events logged while an upload
/// is in flight. Every file is written whole to a temporary name and renamed over the old
/// one, so a killed process leaves either the old or the new file, never half of one.
class ReporterLog
{
public:
    static constexpr int SessionInterval = 30;
    static constexpr int BatchLimit = 50;
    static constexpr std::int64_t KeepSeconds = 1209600; // 14 days

    /// One upload's worth: the events sent and those kept for later in the same file.
    struct Batch
    {
        std::filesystem::path file;
        fw::JArrayPtr events;
        fw::JArrayPtr rest; // null when the file is sent whole
        bool opensSession = false;
    };

    ReporterLog(std::filesystem::path dataFolder, std::function<std::int64_t()> now);

    /// First start of the reporter: folders, values an older version kept in the plain
    /// store (each deleted once read), the param and config files, the current event file,
    /// and pending events left by a process that died during an upload.
    void ReadValues(engine::Prefs* plainStore);

    /// Continues the stored session, or closes it (after more than 30 seconds away) and
    /// opens a new one.
    void StartOrResume(const std::optional<std::string>& uid);
    /// Closes the session of the previous account (when there was one), opens a new one
    /// and logs the login. Nothing when `uid` is the current account.
    void SetAccount(const std::string& uid, const std::string& name);
    [[nodiscard]] const std::optional<std::string>& CurUid() const { return curUid_; }

    /// Appends an event to the current file, or to the pending file during an upload.
    void AddLog(const fw::JObjectPtr& event);
    /// Rewrites the session file with the current time as last seen alive.
    void TouchSession();

    /// Takes the oldest event file for an upload and marks the upload in flight; none when
    /// one is in flight or nothing waits. Files that do not read as events are moved aside
    /// (".damaged", logged) so they never block the ones after them.
    [[nodiscard]] std::optional<Batch> TakeBatch();
    /// The back-end took the batch: the file loses the events sent; pending events merge.
    void Accepted(const Batch& batch);
    /// The upload failed (transport or back-end error): the file stays for a later try.
    void Failed();
    [[nodiscard]] bool Sending() const { return sending_; }

    [[nodiscard]] int HeartbeatInterval() const { return hbInterval_; }
    /// Stores a new heartbeat period (rewrites the param file when it changed).
    void SetHeartbeatInterval(int seconds);
    [[nodiscard]] const fw::JObjectPtr& Config() const { return config_; }
    void SetConfig(const fw::JObjectPtr& config);

    [[nodiscard]] const std::string& SessionId() const { return sessionId_; }
    [[nodiscard]] std::int64_t SessionStart() const { return sessionStart_; }
    /// The event files in upload order.
    [[nodiscard]] std::vector<std::filesystem::path> EventFiles() const;
    [[nodiscard]] std::filesystem::path Folder() const { return root_; }

private:
    void NewSession(const std::optional<std::string>& uid);
    void WriteSession(std::int64_t last);
    void CheckLogFull();
    void MergePendingLog();
    void NewCurrentFile();
    void WriteCurrent();
    [[nodiscard]] std::filesystem::path EventFolder() const;

    std::filesystem::path root_; // <data>/kelgame
    std::function<std::int64_t()> now_;
    std::optional<std::string> curUid_;
    std::string sessionId_;
    std::int64_t sessionStart_ = 0;
    int hbInterval_ = 0;
    fw::JObjectPtr config_;
    fw::JArrayPtr logList_;
    fw::JArrayPtr pendingList_;
    std::filesystem::path curLogFile_;
    bool sending_ = false;
};

} // namespace game
