/*
 * Opens a private session bus connection and hands it over in an owner that closes it, or logs the
 * reason and gives null.
 */
#include "app/PortalBus.hpp"

#include "engine/core/Log.hpp"

#include <string>

namespace app {

Connection OpenSessionBus(const char* who)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (dbus_error_is_set(&error) || !bus) {
        engine::Log::Info(std::string(who) + ": no session bus: " + (error.message ? error.message : "?"));
        dbus_error_free(&error);
        if (bus) {
            dbus_connection_unref(bus);
        }
        return nullptr;
    }
    // libdbus makes bus connections exit the process on disconnect unless told otherwise.
    dbus_connection_set_exit_on_disconnect(bus, false);
    return Connection(bus);
}

} // namespace app
