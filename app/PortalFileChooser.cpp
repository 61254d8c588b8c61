/*
 * Asks the desktop portal over D-Bus for a file to save or open and hands the caller one outcome
 * with a local path. Ask lets one request in at a time through busy_ and starts worker_, which
 * runs Run and posts the result to answers_. Run subscribes to the request's Response signal
 * before it sends the call, then polls the connection until the signal comes or stop_ is set. Of
 * the members, Run reads just stop_ and callTimeoutMs_, so it takes no lock.
 */
#include "app/PortalFileChooser.hpp"

#include "app/PortalBus.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/HostRegistry.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace app {
namespace {

constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";

// Appends one "a{sv}" entry holding a basic value.
template <typename T>
void AppendOption(DBusMessageIter* dict, const char* key, int type, const char* signature, T value)
{
    DBusMessageIter entry;
    DBusMessageIter variant;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    // libdbus reads the value through its address, so T must be the C type that `type` stands for:
    // `const char*` for a string, the four-byte dbus_bool_t and not a C++ bool for a boolean.
    dbus_message_iter_append_basic(&variant, type, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// "filters": one filter, our archive's JSON files: a(sa(us)) with 0 meaning a glob pattern.
void AppendFilter(DBusMessageIter* dict)
{
    const char* key = "filters";
    const char* label = "JSON";
    const char* glob = "*.json";
    dbus_uint32_t kind = 0;
    DBusMessageIter entry, variant, filters, filter, patterns, pattern;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "a(sa(us))", &variant);
    // Arrays and variants must state the signature of what they hold; structs and dict entries
    // take nullptr because libdbus derives it from the appended values. The result is [("JSON",
    // [(0, "*.json")])].
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
    dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
    dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &label);
    dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
    dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
    dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &kind);
    dbus_message_iter_append_basic(&pattern, DBUS_TYPE_STRING, &glob);
    dbus_message_iter_close_container(&patterns, &pattern);
    dbus_message_iter_close_container(&filter, &patterns);
    dbus_message_iter_close_container(&filters, &filter);
    dbus_message_iter_close_container(&variant, &filters);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

// The request object the portal will make for `token`: the sender's unique name without its
// colon, dots as underscores. Listening on it before the call closes the race with a fast answer.
std::string RequestPath(DBusConnection* bus, const std::string& token)
{
    // A connection named ":1.42" and the token "sudoku77_1" give kPortalPath +
    // "/request/1_42/sudoku77_1".
    std::string sender = dbus_bus_get_unique_name(bus) ? dbus_bus_get_unique_name(bus) : "";
    if (!sender.empty() && sender[0] == ':') {
        sender.erase(0, 1);
    }
    for (char& c : sender) {
        if (c == '.') {
            c = '_';
        }
    }
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

bool Listen(DBusConnection* bus, const std::string& path)
{
    const std::string rule = "type='signal',interface='" + std::string(kRequest) + "',member='Response',path='" + path + "'";
    DBusError error;
    dbus_error_init(&error);
    // Passing an error makes this call wait for the bus's reply, so the rule is in force when
    // Listen returns true; with nullptr it would only be queued and a failure would go unseen.
    dbus_bus_add_match(bus, rule.c_str(), &error);
    if (dbus_error_is_set(&error)) {
        engine::Log::Info(std::string("FileChooser: cannot listen for the portal's answer: ") + error.message);
        dbus_error_free(&error);
        return false;
    }
    return true;
}

// The first of the "uris" in a Response's results (a{sv}).
std::optional<std::string> FirstUri(DBusMessageIter* results)
{
    if (dbus_message_iter_get_arg_type(results) != DBUS_TYPE_ARRAY) {
        return std::nullopt;
    }
    DBusMessageIter dict;
    dbus_message_iter_recurse(results, &dict);
    for (; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&dict, &entry);
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) {
            continue;
        }
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        if (std::string(key) != "uris" || !dbus_message_iter_next(&entry) ||
            dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT) {
            continue;
        }
        DBusMessageIter variant;
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) {
            return std::nullopt;
        }
        DBusMessageIter uris;
        dbus_message_iter_recurse(&variant, &uris);
        // An empty "uris" array has no element to read and its type is DBUS_TYPE_INVALID, so it
        // gives no URI; get_basic below needs a real string.
        if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) {
            return std::nullopt;
        }
        const char* uri = nullptr;
        dbus_message_iter_get_basic(&uris, &uri);
        return std::string(uri);
    }
    return std::nullopt;
}

} // namespace

// Both the object and its worker use the registry by reference, so it must outlive the chooser.
PortalFileChooser::PortalFileChooser(engine::HostRegistry& answers, int callTimeoutMs)
    : answers_(answers), callTimeoutMs_(callTimeoutMs)
{
    dbus_threads_init_default(); // the wait's connection lives on its own thread
}

PortalFileChooser::~PortalFileChooser()
{
    // Set before the join, or the join would last until the player has chosen. The worker sees it
    // within about 100 ms while it waits for the choice, but a call still unanswered can hold it
    // for up to callTimeoutMs_.
    stop_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PortalFileChooser::SaveFile(const std::string& title, const std::string& name, Handler done)
{
    Ask(true, title, name, std::move(done));
}

void PortalFileChooser::OpenFile(const std::string& title, Handler done) { Ask(false, title, {}, std::move(done)); }

void PortalFileChooser::Ask(bool save, std::string title, std::string name, Handler done)
{
    if (busy_.exchange(true)) {
        // One chooser at a time: a second press while it is open asks for nothing.
        engine::Log::Info("FileChooser: a file chooser is already open");
        answers_.Post([done = std::move(done)] { done({Outcome::Cancelled, {}}); });
        return;
    }
    // busy_ being false does not mean the old thread was joined, and assigning over a joinable
    // std::thread calls std::terminate.
    if (worker_.joinable()) {
        worker_.join(); // the last wait has posted its answer and ended
    }
    // The request's token: ours, and new for every request of this process.
    const std::string token = "sudoku" + std::to_string(::getpid()) + "_" + std::to_string(++asked_);
    // The third request of process 77 has the token "sudoku77_3". The lambda owns its strings and
    // the handler, because Ask returns while the thread still needs them.
    worker_ = std::thread([this, save, token, title = std::move(title), name = std::move(name), done = std::move(done)] {
        Answer answer = Run(save, title, name, token);
        // The posted closure holds copies and not `this`, so it can still run after the chooser is
        // gone.
        answers_.Post([done, answer] { done(answer); });
        // Cleared last: a later Ask joins this thread, and by then it has nothing left to wait
        // for.
        busy_ = false;
    });
}

// Unavailable means the portal could not be asked or the bus was lost; Cancelled means the portal
// answered without a usable file or the game is closing.
PortalFileChooser::Answer PortalFileChooser::Run(bool save, const std::string& title, const std::string& name,
                                                 const std::string& token)
{
    Connection bus = OpenSessionBus("FileChooser");
    if (!bus) {
        return {Outcome::Unavailable, {}};
    }
    std::string handle = RequestPath(bus.get(), token);
    if (!Listen(bus.get(), handle)) {
        return {Outcome::Unavailable, {}};
    }
    const char* method = save ? "SaveFile" : "OpenFile";
    Message call(dbus_message_new_method_call(kPortalName, kPortalPath, kChooser, method));
    if (!call) {
        return {Outcome::Unavailable, {}};
    }
    DBusMessageIter args;
    DBusMessageIter options;
    dbus_message_iter_init_append(call.get(), &args);
    const char* parent = ""; // no window handle the portal could use for our SDL window
    const char* titleText = title.c_str();
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &titleText);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
    AppendOption(&options, "handle_token", DBUS_TYPE_STRING, "s", token.c_str());
    AppendOption(&options, "modal", DBUS_TYPE_BOOLEAN, "b", dbus_bool_t{TRUE});
    if (save) {
        AppendOption(&options, "current_name", DBUS_TYPE_STRING, "s", name.c_str());
    }
    AppendFilter(&options);
    dbus_message_iter_close_container(&args, &options);

    DBusError error;
    dbus_error_init(&error);
    // Waits for the request's handle, not for the player's choice. Signals that arrive meanwhile
    // stay in the connection's queue, so a Response that comes this early is still found by the
    // loop below.
    Message reply(dbus_connection_send_with_reply_and_block(bus.get(), call.get(), callTimeoutMs_, &error));
    if (dbus_error_is_set(&error)) {
        engine::Log::Info(std::string("FileChooser: the desktop portal gave no ") + method + ": " + error.message);
        dbus_error_free(&error);
        return {Outcome::Unavailable, {}};
    }
    const char* made = nullptr;
    // `made` points into `reply`, so it is valid only while that message lives; `handle` below
    // takes a copy.
    if (!reply || !dbus_message_get_args(reply.get(), &error, DBUS_TYPE_OBJECT_PATH, &made, DBUS_TYPE_INVALID)) {
        engine::Log::Info(std::string("FileChooser: the portal's answer to ") + method + " is not a request");
        dbus_error_free(&error);
        return {Outcome::Unavailable, {}};
    }
    if (handle != made) {
        // Older portals name the request their own way.
        handle = made;
        if (!Listen(bus.get(), handle)) {
            return {Outcome::Unavailable, {}};
        }
    }

    // The player may take as long as they like; only quitting the game ends the wait early.
    while (!stop_) {
        // Returns after 100 ms at the latest, which bounds how long stop_ goes unnoticed; false
        // means the connection has closed.
        if (!dbus_connection_read_write(bus.get(), 100)) {
            engine::Log::Info("FileChooser: the session bus went away during the choice");
            return {Outcome::Unavailable, {}};
        }
        while (DBusMessage* raw = dbus_connection_pop_message(bus.get())) {
            Message message(raw);
            if (!dbus_message_is_signal(raw, kRequest, "Response") || !dbus_message_has_path(raw, handle.c_str())) {
                continue;
            }
            DBusMessageIter iter;
            dbus_uint32_t response = 2;
            if (!dbus_message_iter_init(raw, &iter) || dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_UINT32) {
                engine::Log::Warning("FileChooser: the portal's Response is not understood");
                return {Outcome::Cancelled, {}};
            }
            dbus_message_iter_get_basic(&iter, &response);
            if (response != 0) {
                // 1: the player cancelled; 2: the chooser ended some other way. Either way nothing is to happen.
                engine::Log::Info("FileChooser: no file chosen (response " + std::to_string(response) + ")");
                return {Outcome::Cancelled, {}};
            }
            // Moves from the response code to the results. If there are none, FirstUri gives
            // nothing, the path stays empty and the outcome is Cancelled.
            dbus_message_iter_next(&iter);
            const std::optional<std::string> uri = FirstUri(&iter);
            const std::string path = uri ? PathOfUri(*uri) : std::string();
            if (path.empty()) {
                engine::Log::Warning("FileChooser: the chosen file is not a local file: " + uri.value_or("(none)"));
                return {Outcome::Cancelled, {}};
            }
            return {Outcome::Chosen, path};
        }
    }
    // The game is closing with the chooser open: ask the portal to put it away.
    if (Message close{dbus_message_new_method_call(kPortalName, handle.c_str(), kRequest, "Close")}) {
        dbus_connection_send(bus.get(), close.get(), nullptr);
        // Sending only queues the message; without the flush it could be lost when the connection
        // goes away on return.
        dbus_connection_flush(bus.get());
    }
    return {Outcome::Cancelled, {}};
}

std::string PortalFileChooser::PathOfUri(const std::string& uri)
{
    constexpr std::string_view scheme = "file://";
    if (uri.compare(0, scheme.size(), scheme) != 0) {
        return {};
    }
    std::string rest = uri.substr(scheme.size());
    // "file://localhost/..." names this machine too; any other host is not ours.
    if (rest.compare(0, 9, "localhost") == 0) {
        rest.erase(0, 9);
    }
    if (rest.empty() || rest[0] != '/') {
        return {};
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        unsigned byte = 0;
        const char* digits = rest.data() + i + 1;
        // In "/a%20b" the '%' is at 2, the digits "20" give byte 32, a space, and i moves to the
        // '0' so that the loop's step lands on 'b'. The length test keeps both digits inside the
        // string. from_chars stops at the first non-hex character, so in "%4g" it ends one short
        // and the '%' is copied as it stands.
        if (rest[i] == '%' && i + 3 <= rest.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            if (byte == 0) {
                return {}; // a NUL cannot be in a path
            }
            path += static_cast<char>(byte);
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

} // namespace app
