/*
 * Keeps events in numbered JSON files until an upload is accepted, along with the session, the
 * heartbeat interval and the server configuration. ReadValues must run first: it loads the stored
 * state and picks the current event file. StartOrResume, SetAccount and AddLog then append events,
 * and TakeBatch hands out the oldest, to be answered with Accepted or Failed. While a batch is
 * out, sending_ diverts new events to a pending list, so the file being uploaded stays as it is;
 * either answer merges that list back.
 */
#include "services/analytics/ReporterLog.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* Tag = "[KelGameCenter] ";

// Takes only names that are a number from end to end: "1000" gives 1000, while "1000.tmp",
// "1000.damaged" and "pending" give none. This keeps side files out of EventFiles.
std::optional<std::int64_t> FileNumber(const fs::path& file)
{
    std::string name = file.filename().string();
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
        return std::nullopt;
    }
    return value;
}

// The whole text of a regular file of at most 4 MiB; none otherwise.
std::optional<std::string> ReadText(const fs::path& file)
{
    std::error_code ec;
    // When the size cannot be read, file_size returns the largest value of its type, so that case
    // is turned away here too.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > (4u << 20)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in.bad() ? std::nullopt : std::optional(text.str());
}

fw::JTokenPtr ReadJson(const fs::path& file)
{
    std::optional<std::string> text = ReadText(file);
    return text ? fw::JToken::OptParse(*text, nullptr) : nullptr;
}

// Written to a temporary name, flushed and renamed over the old file.
bool WriteWhole(const fs::path& file, const std::string& text)
{
    fs::path temporary = file;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temporary, file, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        engine::Log::Error(std::string(Tag) + "cannot write " + file.string());
    }
    return ok;
}

std::string NewGuid()
{
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += Hex[random() & 15];
    }
    return id;
}

} // namespace

ReporterLog::ReporterLog(fs::path dataFolder, std::function<std::int64_t()> now)
    : root_(std::move(dataFolder) / "kelgame"), now_(std::move(now)), config_(fw::JObject::New()),
      logList_(fw::JArray::New()), pendingList_(fw::JArray::New())
{
}

fs::path ReporterLog::EventFolder() const { return root_ / "event"; }

// Moves values found in the prefs into files, deleting each key so that it is moved once, and then
// loads the state from the files. With a null store only the loading is done.
void ReporterLog::ReadValues(engine::Prefs* plain)
{
    std::error_code ec;
    fs::create_directories(EventFolder(), ec);
    if (ec) {
        engine::Log::Error(std::string(Tag) + "cannot make " + EventFolder().string() + ": " + ec.message());
    }
    if (plain) {
        if (plain->HasKey("Kel_HB_INTERVAL")) {
            auto param = fw::JObject::New();
            param->Add("hbInterval", plain->GetInt("Kel_HB_INTERVAL"));
            WriteWhole(root_ / "param", param->ToString());
            plain->DeleteKey("Kel_HB_INTERVAL");
        }
        if (plain->HasKey("Kel_CONFIG")) {
            WriteWhole(root_ / "config", plain->GetString("Kel_CONFIG"));
            plain->DeleteKey("Kel_CONFIG");
        }
        // Read before the session, which takes it as its last time: "abc,1000" with 1060 here is
        // stored as se abc, start 1000, last 1060. Without this value it stays 0, and the session
        // is dropped by the start <= alive test.
        std::int64_t alive = 0;
        if (plain->HasKey("Kel_ALIVE")) {
            std::string text = plain->GetString("Kel_ALIVE");
            std::from_chars(text.data(), text.data() + text.size(), alive);
            plain->DeleteKey("Kel_ALIVE");
        }
        if (plain->HasKey("Kel_SESSION_NOW")) {
            std::string text = plain->GetString("Kel_SESSION_NOW");
            std::size_t comma = text.find(',');
            std::int64_t start = 0;
            if (comma != std::string::npos) {
                std::from_chars(text.data() + comma + 1, text.data() + text.size(), start);
            }
            std::string id = comma == std::string::npos ? std::string() : text.substr(0, comma);
            if (start > 0 && !id.empty() && start <= alive) {
                auto session = fw::JObject::New();
                session->Add("se", id);
                session->Add("start", start);
                session->Add("last", alive);
                WriteWhole(root_ / "session", session->ToString());
            }
            plain->DeleteKey("Kel_SESSION_NOW");
        }
        if (plain->HasKey("Kel_SESSION_LOG")) {
            fw::JArrayPtr old = fw::JArray::OptParse(plain->GetString("Kel_SESSION_LOG"), nullptr);
            if (old && old->Count() > 0) {
                NewCurrentFile();
                WriteWhole(curLogFile_, old->ToString());
            }
            plain->DeleteKey("Kel_SESSION_LOG");
        }
    }
    fw::JTokenPtr param = ReadJson(root_ / "param");
    hbInterval_ = param ? param->Item("hbInterval")->OptInt(0) : 0;
    fw::JTokenPtr config = ReadJson(root_ / "config");
    config_ = config && config->Type() == fw::JType::Object ? config->AsObject() : fw::JObject::New();

    std::vector<fs::path> files = EventFiles();
    curLogFile_.clear();
    logList_ = fw::JArray::New();
    if (!files.empty()) {
        fw::JTokenPtr newest = ReadJson(files.back());
        // Goes on filling the newest file while it has room. A full or unreadable one is left for
        // TakeBatch, and a new file is begun.
        if (newest && newest->Type() == fw::JType::Array && newest->Count() < BatchLimit) {
            curLogFile_ = files.back();
            logList_ = newest->AsArray();
        }
    }
    if (curLogFile_.empty()) {
        NewCurrentFile();
    }
    // Events still waiting when the last run ended are merged last, because merging appends to the
    // current file chosen above.
    fw::JTokenPtr pending = ReadJson(EventFolder() / "pending");
    if (pending && pending->Type() == fw::JType::Array) {
        pendingList_ = pending->AsArray();
        MergePendingLog();
    }
}

// Oldest first. Sorting by number and not by text puts 999 before 1000.
std::vector<fs::path> ReporterLog::EventFiles() const
{
    std::vector<std::pair<std::int64_t, fs::path>> numbered;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(EventFolder(), ec)) {
        if (std::optional<std::int64_t> number = FileNumber(entry.path())) {
            numbered.emplace_back(*number, entry.path());
        }
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<fs::path> files;
    for (auto& [number, path] : numbered) {
        files.push_back(std::move(path));
    }
    return files;
}

// Names the file after the present second and counts past names in use: with 1000 and 1001 taken,
// it picks 1002. CheckLogFull later reads the age from this name. The file itself appears with the
// first write.
void ReporterLog::NewCurrentFile()
{
    std::int64_t number = now_();
    std::error_code ec;
    while (fs::exists(EventFolder() / std::to_string(number), ec)) {
        ++number;
    }
    curLogFile_ = EventFolder() / std::to_string(number);
    logList_ = fw::JArray::New();
}

void ReporterLog::WriteCurrent() { WriteWhole(curLogFile_, logList_->ToString()); }

void ReporterLog::WriteSession(std::int64_t last)
{
    auto session = fw::JObject::New();
    session->Add("se", sessionId_);
    session->Add("start", sessionStart_);
    session->Add("last", last);
    WriteWhole(root_ / "session", session->ToString());
}

void ReporterLog::NewSession(const std::optional<std::string>& uid)
{
    sessionId_ = NewGuid();
    sessionStart_ = now_();
    WriteSession(sessionStart_);
    auto open = fw::JObject::New();
    open->Add("type", "open");
    open->Add("sid", sessionId_);
    open->Add("time", sessionStart_);
    if (uid && !uid->empty()) {
        open->Add("uid", *uid);
    }
    AddLog(open);
}

void ReporterLog::StartOrResume(const std::optional<std::string>& uid)
{
    curUid_ = uid;
    fw::JTokenPtr session = ReadJson(root_ / "session");
    std::string id = session ? session->Item("se")->OptString() : std::string();
    std::int64_t start = session ? session->Item("start")->OptLong(0) : 0;
    std::int64_t last = session ? session->Item("last")->OptLong(0) : 0;
    std::int64_t now = now_();
    // A stored session counts only when start <= last <= now. A missing file or a clock set back
    // therefore begins a new session, with no close event for the old one.
    if (id.empty() || last < start || now < last) {
        NewSession(uid);
        return;
    }
    sessionId_ = id;
    sessionStart_ = start;
    // The close event carries the last stored time and not the present, so the time away is not
    // added to the session. A gap of exactly SessionInterval still resumes, which logs nothing.
    if (now - last > SessionInterval) {
        auto close = fw::JObject::New();
        close->Add("type", "close");
        close->Add("sid", id);
        close->Add("time", last);
        AddLog(close);
        NewSession(uid);
    }
}

void ReporterLog::SetAccount(const std::string& uid, const std::string& name)
{
    if (curUid_ == uid) {
        return;
    }
    // A change from one account to another logs close, open and login, in that order. From no
    // account, or an empty one, the session goes on and only login is logged.
    if (curUid_ && !curUid_->empty()) {
        auto close = fw::JObject::New();
        close->Add("type", "close");
        close->Add("sid", sessionId_);
        close->Add("time", now_());
        AddLog(close);
        NewSession(curUid_);
    }
    curUid_ = uid;
    auto login = fw::JObject::New();
    login->Add("type", "login");
    login->Add("time", now_());
    login->Add("sid", sessionId_);
    login->Add("uid", uid);
    login->Add("name", name);
    AddLog(login);
}

// The file of a batch that is out may be the current one, which Accepted deletes or rewrites, so
// new events wait in the pending list, saved at once. Otherwise the full check comes first, so
// that the event lands in a file with room.
void ReporterLog::AddLog(const fw::JObjectPtr& event)
{
    if (sending_) {
        pendingList_->Add(event);
        WriteWhole(EventFolder() / "pending", pendingList_->ToString());
        return;
    }
    CheckLogFull();
    logList_->Add(event);
    WriteCurrent();
}

void ReporterLog::TouchSession()
{
    if (!sessionId_.empty()) {
        WriteSession(now_());
    }
}

// Does nothing until the current file is full. Then it removes earlier files whose number, read as
// a time, is at least KeepSeconds old, and begins a new file; the full one stays for TakeBatch.
// Expiry is thus tied to a file filling up, not to a timer.
void ReporterLog::CheckLogFull()
{
    if (logList_->Count() < BatchLimit) {
        return;
    }
    std::int64_t now = now_();
    for (const fs::path& file : EventFiles()) {
        if (file == curLogFile_) {
            break;
        }
        std::optional<std::int64_t> time = FileNumber(file);
        if (time && *time <= now - KeepSeconds) {
            std::error_code ec;
            fs::remove(file, ec);
            engine::Log::Warning(std::string(Tag) + "dropped events older than 14 days: " + file.filename().string());
        }
    }
    NewCurrentFile();
}

void ReporterLog::MergePendingLog()
{
    if (pendingList_->Count() == 0) {
        return;
    }
    // Room is checked before the loop and not inside it, so the file can grow past BatchLimit;
    // TakeBatch splits such a file.
    CheckLogFull();
    for (int i = 0; i < pendingList_->Count(); ++i) {
        logList_->Add(pendingList_->Item(i));
    }
    pendingList_ = fw::JArray::New();
    // Saved before the pending file is removed, so a crash between the two steps repeats events
    // instead of losing them.
    WriteCurrent();
    std::error_code ec;
    fs::remove(EventFolder() / "pending", ec);
    CheckLogFull();
}

std::optional<ReporterLog::Batch> ReporterLog::TakeBatch()
{
    if (sending_) {
        return std::nullopt;
    }
    for (const fs::path& file : EventFiles()) {
        fw::JTokenPtr events = ReadJson(file);
        if (!events || events->Type() != fw::JType::Array || events->Count() == 0) {
            fs::path aside = file;
            // FileNumber does not accept the longer name, so the file is not tried again.
            aside += ".damaged";
            std::error_code ec;
            fs::rename(file, aside, ec);
            engine::Log::Warning(std::string(Tag) + "event file " + file.filename().string() +
                " does not hold events; moved aside");
            if (file == curLogFile_) {
                NewCurrentFile();
            }
            continue;
        }
        Batch batch;
        batch.file = file;
        fw::JArrayPtr all = events->AsArray();
        // With three events over the limit, the first BatchLimit go out and the last three form
        // rest, which Accepted writes back.
        if (all->Count() > BatchLimit) {
            batch.events = fw::JArray::New();
            batch.rest = fw::JArray::New();
            for (int i = 0; i < all->Count(); ++i) {
                (i < BatchLimit ? batch.events : batch.rest)->Add(all->Item(i));
            }
        } else {
            batch.events = all;
        }
        for (int i = 0; i < batch.events->Count(); ++i) {
            batch.opensSession = batch.opensSession || batch.events->Item(i)->Item("type")->OptString() == "open";
        }
        sending_ = true;
        return batch;
    }
    return std::nullopt;
}

// Settles the file before merging, because pending events merged first would be deleted or
// overwritten with it.
void ReporterLog::Accepted(const Batch& batch)
{
    std::error_code ec;
    if (!batch.rest) {
        fs::remove(batch.file, ec);
        if (batch.file == curLogFile_) {
            NewCurrentFile();
        }
    } else {
        WriteWhole(batch.file, batch.rest->ToString());
        if (batch.file == curLogFile_) {
            // The list in memory must follow the file, or the next WriteCurrent would bring the
            // accepted events back.
            logList_ = batch.rest;
        }
    }
    sending_ = false;
    MergePendingLog();
}

// The batch's file is kept, so a later TakeBatch reads it again, with the merged events added if
// it is the current file.
void ReporterLog::Failed()
{
    sending_ = false;
    MergePendingLog();
}

void ReporterLog::SetHeartbeatInterval(int seconds)
{
    if (seconds == hbInterval_) {
        return;
    }
    hbInterval_ = seconds;
    auto param = fw::JObject::New();
    param->Add("hbInterval", seconds);
    WriteWhole(root_ / "param", param->ToString());
}

// Null becomes an empty object. The stored copy is what ReadValues loads at the next start, before
// the back-end has answered.
void ReporterLog::SetConfig(const fw::JObjectPtr& config)
{
    config_ = config ? config : fw::JObject::New();
    WriteWhole(root_ / "config", config_->ToString());
}

} // namespace game
