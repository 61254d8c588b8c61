#pragma once

#include <dbus/dbus.h>

#include <memory>

namespace app {

// The desktop portal's well-known name and object, on the session bus.
inline constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";

struct ConnectionClose
{
    void operator()(DBusConnection* c) const
    {
        dbus_connection_close(c);
        dbus_connection_unref(c);
    }
};
struct MessageUnref
{
    void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
/// A private connection of our own: closed and released with its owner, never shared with a
/// library that might hold the shared one.
using Connection = std::unique_ptr<DBusConnection, ConnectionClose>;
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

/// A private connection to the session bus that does not end the process when the bus goes
/// away; null (with a log line naming `who`) when there is no bus.
[[nodiscard]] Connection OpenSessionBus(const char* who);

} // namespace app
