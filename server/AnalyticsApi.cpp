/*
 * Takes in event batches and session heartbeats, runs the feedback form with its unread badge, and
 * answers update checks with patch downloads. The upload, heartbeat and badge calls pass through
 * ReadCall, which unpacks and checks the body and sends any refusal itself, so a handler that gets
 * null just returns. The update check reads its object from the request field P instead, and the
 * feedback pages use plain parameters and HTML. Settings, releases, patches and replies are
 * written by the admin commands and read here from the shared store on each request, so a change
 * needs no restart.
 */
#include "server/AnalyticsApi.hpp"

#include "framework/json/Json.hpp"
#include "engine/core/RawDeflate.hpp"
#include "server/Http.hpp"
#include "server/Log.hpp"

#include <httplib.h>
#include <vector>

namespace server {

namespace {

// Used when the "heartbeat" setting is absent or is not a number.
constexpr std::int64_t DefaultHeartbeatSeconds = 60;

// Refusals carry a real HTTP error status besides the E member, unlike the advert envelope.
void Refuse(httplib::Response& res, int status, const std::string& text)
{
    auto body = fw::JObject::New();
    body->Add("E", text);
    SendJson(res, status, body);
}

void Answer(httplib::Response& res, fw::JTokenPtr data)
{
    auto body = fw::JObject::New();
    body->Add("P", std::move(data));
    SendJson(res, 200, body);
}

// The {"P": {...}} object of a reporter call, or null after answering the refusal.
fw::JObjectPtr ReadCall(const httplib::Request& req, httplib::Response& res, const Limits& limits)
{
    std::string text;
    // Only the presence of the header counts, not its value; without it the body is taken as plain
    // JSON.
    if (req.has_header(RawDeflateHeader)) {
        // The limit applies to the output, since a small compressed body can expand to many times
        // its size. A truncated stream and one that grows too large get the same refusal.
        std::optional<std::string> inflated = engine::InflateRaw(req.body, limits.inflatedBytes);
        if (!inflated) {
            Refuse(res, 400, "Body is not a complete DEFLATE stream within the size limit");
            return nullptr;
        }
        text = std::move(*inflated);
    } else {
        text = req.body;
    }
    fw::JObjectPtr call = ParseObject(text);
    if (!call) {
        Refuse(res, 400, "Body is not a JSON object");
        return nullptr;
    }
    fw::JTokenPtr params = call->Item("P");
    if (params->Type() != fw::JType::Object) {
        Refuse(res, 400, "Member P is not an object");
        return nullptr;
    }
    return params->AsObject();
}

std::int64_t HeartbeatSeconds(Store& store)
{
    std::string text = store.Setting("heartbeat");
    if (text.empty()) {
        return DefaultHeartbeatSeconds;
    }
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return DefaultHeartbeatSeconds;
    }
}

// Does not return null: a missing or malformed setting becomes an empty object, so the upload
// answer has a `config` object either way.
fw::JObjectPtr ClientConfig(Store& store)
{
    fw::JObjectPtr config = ParseObject(store.Setting("client_config"));
    return config ? config : fw::JObject::New();
}

// A batch is accepted or refused as a whole. Each event is checked before the single AddEvents
// call, so one bad event leaves nothing of its batch stored.
void Upload(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    fw::JObjectPtr params = ReadCall(req, res, backend.limits);
    if (!params) {
        return;
    }
    fw::JTokenPtr logs = params->Item("logs");
    if (logs->Type() != fw::JType::Array) {
        Refuse(res, 400, "Member logs is not an array");
        return;
    }
    // Checked before memory is reserved for the events. With the default limit, 200 events pass
    // and 201 are answered with 413.
    if (logs->Count() > backend.limits.eventsPerUpload) {
        Refuse(res, 413, "Too many events in one upload");
        return;
    }
    std::string appId = params->Item("appId")->OptString();
    std::string udid = params->Item("udid")->OptString();
    std::vector<StoredEvent> events;
    events.reserve(static_cast<std::size_t>(logs->Count()));
    for (int i = 0; i < logs->Count(); ++i) {
        fw::JTokenPtr event = logs->Item(i);
        std::string type = event->Item("type")->OptString();
        if (event->Type() != fw::JType::Object || type.empty()) {
            Refuse(res, 400, "Event " + std::to_string(i) + " is not an object with a type");
            return;
        }
        // The app and device ids come from the envelope and are repeated for each event. A missing
        // time becomes 0, and the whole event is kept as text beside the extracted fields.
        events.push_back({appId, udid, event->Item("sid")->OptString(), type, event->Item("time")->OptLong(0),
            event->ToString()});
    }
    int added = backend.store.AddEvents(events);
    LogLine("info", "report.upload",
        {{"events", std::to_string(events.size())}, {"new", std::to_string(added)}, {"app", appId}});
    auto data = fw::JObject::New();
    // The narrowing loses nothing for values set by the admin command, which accepts only what
    // fits an int.
    data->Add("hbTime", static_cast<std::int32_t>(HeartbeatSeconds(backend.store)));
    data->Add("config", ClientConfig(backend.store));
    Answer(res, data);
}

void Alive(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    fw::JObjectPtr params = ReadCall(req, res, backend.limits);
    if (!params) {
        return;
    }
    std::string session = params->Item("sessionId")->OptString();
    // The upper bound keeps a client from filling the store with very long session keys; both
    // cases share one message.
    if (session.empty() || session.size() > 64) {
        Refuse(res, 400, "Member sessionId is missing");
        return;
    }
    backend.store.TouchSession(session);
    Answer(res, fw::JToken::Create(true));
}

void RedPoint(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    fw::JObjectPtr params = ReadCall(req, res, backend.limits);
    if (!params) {
        return;
    }
    std::string udid = params->Item("udid")->OptString();
    // Without a device id the answer is false and the store is not asked.
    bool unread = !udid.empty() && backend.store.HasUnreadReply(params->Item("appId")->OptString(), udid);
    Answer(res, fw::JToken::Create(unread));
}

// Only `value` is escaped, because it comes from the request; `name` goes into the markup as it is
// and must be a literal.
std::string HiddenField(const char* name, const std::string& value)
{
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + HtmlEscape(value) + "\">";
}

// Shows the device's earlier messages with their replies, then the form. Without a udid there is
// no history to show and only the form appears.
void FeedbackPage(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    std::string appId = Param(req, "appId");
    std::string udid = Param(req, "udid");
    std::string uid = Param(req, "uid");
    std::string body;
    if (!udid.empty()) {
        for (const Feedback& item : backend.store.ListFeedback(udid)) {
            body += "<p><b>You:</b> " + HtmlEscape(item.message) + "</p>";
            if (!item.reply.empty()) {
                body += "<p><b>Reply:</b> " + HtmlEscape(item.reply) + "</p>";
            }
        }
        // Opening the page counts as reading the replies, which is what clears the badge reported
        // by RedPoint.
        backend.store.MarkRepliesRead(udid);
    }
    // The ids travel as hidden fields so that FeedbackPost receives the ones the page was opened
    // with.
    body += "<form method=\"post\" action=\"/feedback\">" + HiddenField("appId", appId) + HiddenField("udid", udid) +
        HiddenField("uid", uid) +
        "<textarea name=\"message\" rows=\"6\" maxlength=\"" + std::to_string(backend.limits.feedbackBytes) +
        "\" required placeholder=\"Tell us what you think\"></textarea><button>Send</button></form>";
    SendHtml(res, 200, "Feedback", body);
}

void FeedbackPost(Backend& backend, const httplib::Request& req, httplib::Response& res)
{
    Feedback feedback;
    feedback.appId = Param(req, "appId");
    feedback.udid = Param(req, "udid");
    feedback.uid = Param(req, "uid");
    feedback.message = Param(req, "message");
    // Checked again here because the form's `required` and `maxlength` bind only a browser, not a
    // client that posts directly.
    if (feedback.message.empty() || feedback.message.size() > backend.limits.feedbackBytes) {
        SendHtml(res, 400, "Feedback", "<p>Please write a message of at most " +
                std::to_string(backend.limits.feedbackBytes) + " characters.</p>");
        return;
    }
    std::int64_t id = backend.store.AddFeedback(feedback);
    LogLine("info", "feedback.stored", {{"id", std::to_string(id)}, {"app", feedback.appId}});
    SendHtml(res, 200, "Feedback", "<p>Thank you! Your message has been received.</p>");
}

} // namespace

// Type tells the game what to do: 1 is a new release, 2 a newer patch, 0 nothing to install. A
// release goes first and ends the answer, so patches are listed only for a game version that is
// not outdated. With version 10 and patch 3 published, a game at patch 2 gets Type 2, and one at
// patch 3 gets Type 0 with the same file list.
void AnalyticsApi::UpdateCheck(const httplib::Request& req, httplib::Response& res) const
{
    fw::JObjectPtr params = ParseObject(Param(req, "P"));
    if (!params) {
        Refuse(res, 400, "Field P is not a JSON object");
        return;
    }
    // A missing version becomes -1, which skips both lookups and ends in Type 0. A missing patch
    // version also becomes -1, so any published patch counts as newer.
    std::int64_t version = params->Item("version")->OptLong(-1);
    std::int64_t patchVersion = params->Item("patchVersion")->OptLong(-1);
    std::string appId = params->Item("appId")->OptString();
    auto data = fw::JObject::New();
    std::optional<Release> newest = backend_.store.NewestRelease(appId);
    if (version >= 0 && newest && newest->versionCode > version) {
        data->Add("Type", 1);
        data->Add("Version", newest->versionCode);
        data->Add("URL", newest->url);
        data->Add("Info", newest->info);
        Answer(res, data);
        return;
    }
    // The newest patch version of this game version is what an installed game should hold: a
    // newer one is offered, the same one is listed so the game can check its files.
    std::vector<PatchFile> files = version >= 0 ? backend_.store.NewestPatch(appId, version) : std::vector<PatchFile>();
    if (files.empty()) {
        data->Add("Type", 0);
        Answer(res, data);
        return;
    }
    const std::string base = PublicBase(publicBase_, tls_, req.get_header_value("Host"));
    auto patches = fw::JArray::New();
    for (const PatchFile& file : files) {
        auto entry = fw::JObject::New();
        entry->Add("Name", file.name);
        entry->Add("MD5", file.md5);
        entry->Add("Size", file.size);
        // The path must match the download route in Register, and the id is what PatchFileById
        // looks up there.
        entry->Add("URL", base + "/api/update/patch/" + std::to_string(file.id));
        patches->Add(entry);
    }
    // The first file speaks for the whole list, because a publish gives all its files the same
    // patch version and notice.
    data->Add("Type", files.front().patchVersion > patchVersion ? 2 : 0);
    data->Add("PatchVersion", files.front().patchVersion);
    data->Add("Notice", files.front().notice);
    data->Add("Patches", patches);
    Answer(res, data);
}

// Most handlers need only the shared Backend and capture a reference to it; the update check
// captures `this` for the public address. Both objects must outlive the server.
void AnalyticsApi::Register(httplib::Server& http)
{
    Backend& b = backend_;
    http.Post("/api/report/upload", [&b](const httplib::Request& req, httplib::Response& res) { Upload(b, req, res); });
    http.Post("/api/report/alive", [&b](const httplib::Request& req, httplib::Response& res) { Alive(b, req, res); });
    http.Post("/api/feedback/redpoint",
        [&b](const httplib::Request& req, httplib::Response& res) { RedPoint(b, req, res); });
    http.Get("/feedback", [&b](const httplib::Request& req, httplib::Response& res) { FeedbackPage(b, req, res); });
    http.Post("/feedback", [&b](const httplib::Request& req, httplib::Response& res) { FeedbackPost(b, req, res); });
    http.Post("/api/update/check",
        [this](const httplib::Request& req, httplib::Response& res) { UpdateCheck(req, res); });
    // The twelve-digit bound keeps stoll from overflowing; longer ids do not match the route at
    // all.
    http.Get(R"(/api/update/patch/(\d{1,12}))", [&b](const httplib::Request& req, httplib::Response& res) {
        std::optional<PatchFile> file = b.store.PatchFileById(std::stoll(req.matches[1].str()));
        if (!file) {
            res.status = 404;
            return;
        }
        // A published version never changes, so a file may be kept as long as anyone likes.
        res.set_header("Cache-Control", "public, max-age=31536000, immutable");
        res.set_content(file->bytes, "application/octet-stream");
    });
}

} // namespace server
