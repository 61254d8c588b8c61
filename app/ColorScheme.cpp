/*
 * Asks the desktop portal over D-Bus whether the user prefers dark or light, and maps the number
 * it answers to the engine's scheme. One private connection serves up to two blocking calls, each
 * limited by the timeout, and is closed on return. A call that fails yields an empty optional,
 * which ends as no preference.
 */
#include "app/ColorScheme.hpp"

#include "app/PortalBus.hpp"
#include "engine/core/Log.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace app {
namespace {

using Scheme = engine::Application::ColorScheme;

// The answer is a variant, which older portals wrap in one more variant.
std::optional<std::uint32_t> ReadUint(DBusMessageIter* iter)
{
    // At most three variants may wrap the number: the fourth pass can still read it, but anything
    // nested deeper is given up.
    for (int depth = 0; depth < 4; ++depth) {
        const int type = dbus_message_iter_get_arg_type(iter);
        if (type == DBUS_TYPE_UINT32) {
            dbus_uint32_t value = 0;
            dbus_message_iter_get_basic(iter, &value);
            return value;
        }
        if (type != DBUS_TYPE_VARIANT) {
            return std::nullopt;
        }
        DBusMessageIter inner;
        dbus_message_iter_recurse(iter, &inner);
        *iter = inner;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> Ask(DBusConnection* bus, const char* method, int timeoutMs)
{
    Message call(dbus_message_new_method_call(kPortalName, kPortalPath, "org.freedesktop.portal.Settings", method));
    if (!call) {
        return std::nullopt;
    }
    const char* ns = "org.freedesktop.appearance";
    const char* key = "color-scheme";
    // libdbus wants the address of each string pointer, which is why both strings have a named
    // variable.
    dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &ns, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(bus, call.get(), timeoutMs, &error));
    if (dbus_error_is_set(&error)) {
        engine::Log::Info(std::string("ColorScheme: the desktop portal gave no ") + method + ": " + error.message);
        dbus_error_free(&error);
        return std::nullopt;
    }
    DBusMessageIter iter;
    if (!reply || !dbus_message_iter_init(reply.get(), &iter)) {
        return std::nullopt;
    }
    return ReadUint(&iter);
}

} // namespace

engine::Application::ColorScheme ReadDesktopColorScheme(int timeoutMs)
{
    Connection bus = OpenSessionBus("ColorScheme");
    if (!bus) {
        return Scheme::NoPreference;
    }
    // ReadOne is the newer call; portals before it answer Read only.
    std::optional<std::uint32_t> value = Ask(bus.get(), "ReadOne", timeoutMs);
    // Empty covers a failed call and an unreadable answer alike. A 0 from the first call is an
    // answer, so it is not asked again.
    if (!value) {
        value = Ask(bus.get(), "Read", timeoutMs);
    }
    // 1 prefers dark, 2 prefers light, 0 (or anything else) says nothing.
    if (value == 1u) {
        return Scheme::Dark;
    }
    if (value == 2u) {
        return Scheme::Light;
    }
    return Scheme::NoPreference;
}

} // namespace app
