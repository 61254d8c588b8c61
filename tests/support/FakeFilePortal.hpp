/*
 * Plays the portal on the base class's thread: messages popped from the bus reach Handle, which
 * passes the two file chooser calls to Answer. Answer records the call and, unless the mode is
 * Silent, sends the reply and the signal. The test reads the record through Calls while that
 * thread may still be adding to it, so mutex_ guards the list. A session bus must be reachable at
 * construction, because the base connects there.
 */
#pragma once

// A stand-in for the desktop portal's file chooser on the test's private session bus: it owns
// the portal's name, answers SaveFile and OpenFile with a request object and then sends that
// request's Response as the test says (a chosen file, a cancel, or nothing at all).

#include "tests/support/PrivateBus.hpp"

#include <dbus/dbus.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tests {

class FakeFilePortal final : public PortalStandIn
{
public:
    enum class Mode
    {
        Choose, // Response 0 with the file's URI
        Cancel, // Response 1, no results
        Silent, // never replies to the call
    };
    struct Call
    {
        std::string method;
        std::string title;
        std::string currentName;
    };

    // Start comes last because its thread calls the virtual Handle and uses the members below.
    // Calls are served for at most 20 seconds.
    FakeFilePortal(Mode mode, std::string uri = {}) : mode_(mode), uri_(std::move(uri)) { Start(20); }
    // Joins the thread while Handle and the members still exist; the base destructor's own Stop
    // would come too late for that.
    ~FakeFilePortal() override { Stop(); }

    [[nodiscard]] std::vector<Call> Calls()
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    // Scans from the iterator's current position and moves the caller's iterator along. A missing
    // key, or a value that is not a string, gives an empty string.
    static std::string OptionString(DBusMessageIter* dict, const std::string& wanted)
    {
        for (; dbus_message_iter_get_arg_type(dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(dict)) {
            DBusMessageIter entry;
            DBusMessageIter variant;
            dbus_message_iter_recurse(dict, &entry);
            const char* key = nullptr;
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &variant);
            if (wanted == key && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_STRING) {
                const char* value = nullptr;
                dbus_message_iter_get_basic(&variant, &value);
                return value;
            }
        }
        return {};
    }

    void Answer(DBusMessage* call)
    {
        Call seen{dbus_message_get_member(call), {}, {}};
        DBusMessageIter args;
        std::string token;
        if (dbus_message_iter_init(call, &args)) {
            dbus_message_iter_next(&args); // the parent window
            const char* title = nullptr;
            dbus_message_iter_get_basic(&args, &title);
            seen.title = title ? title : "";
            dbus_message_iter_next(&args);
            DBusMessageIter dict;
            dbus_message_iter_recurse(&args, &dict);
            // The first search moves `dict` forward, so the second needs its own copy taken at the
            // start.
            DBusMessageIter again = dict;
            token = OptionString(&dict, "handle_token");
            seen.currentName = OptionString(&again, "current_name");
        }
        {
            // Recorded before any reply goes out, so a caller that has its answer finds the call
            // listed, and Silent calls are listed too.
            std::lock_guard lock(mutex_);
            calls_.push_back(seen);
        }
        if (mode_ == Mode::Silent) {
            return;
        }
        std::string sender = dbus_message_get_sender(call);
        // The request path uses the caller's unique name without its colon and with dots as
        // underscores: ":1.42" with token "t7" ends in "/1_42/t7".
        sender.erase(0, 1);
        for (char& c : sender) {
            c = c == '.' ? '_' : c;
        }
        const std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
        DBusMessage* reply = dbus_message_new_method_return(call);
        const char* handle = path.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &handle, DBUS_TYPE_INVALID);
        dbus_connection_send(bus_, reply, nullptr);
        dbus_message_unref(reply);

        DBusMessage* response = dbus_message_new_signal(handle, "org.freedesktop.portal.Request", "Response");
        DBusMessageIter out, results, entry, variant, uris;
        dbus_message_iter_init_append(response, &out);
        dbus_uint32_t code = mode_ == Mode::Choose ? 0 : 1;
        dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &code);
        // Opened for a cancel as well, since the signal's signature needs the dictionary even when
        // it is empty.
        dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "{sv}", &results);
        if (mode_ == Mode::Choose) {
            const char* key = "uris";
            const char* uri = uri_.c_str();
            // Builds entry, variant and string array inside one another; each container must be
            // closed before the one around it.
            dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
            dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
            dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
            dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &uris);
            dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &uri);
            dbus_message_iter_close_container(&variant, &uris);
            dbus_message_iter_close_container(&entry, &variant);
            dbus_message_iter_close_container(&results, &entry);
        }
        dbus_message_iter_close_container(&out, &results);
        dbus_connection_send(bus_, response, nullptr);
        dbus_message_unref(response);
        // Sending only queues the messages; the flush writes them out before the thread goes on.
        dbus_connection_flush(bus_);
    }

    void Handle(DBusMessage* call) override
    {
        if (dbus_message_is_method_call(call, "org.freedesktop.portal.FileChooser", "SaveFile") ||
            dbus_message_is_method_call(call, "org.freedesktop.portal.FileChooser", "OpenFile")) {
            Answer(call);
        }
    }

    Mode mode_;
    std::string uri_;
    std::mutex mutex_;
    std::vector<Call> calls_;
};

} // namespace tests
