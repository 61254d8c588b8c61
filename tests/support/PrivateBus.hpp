#pragma once

// A session bus of the test's own, for code that talks to the desktop portal.

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace tests {

/// A session bus of its own (dbus-daemon), pointed at by DBUS_SESSION_BUS_ADDRESS while it lives.
class PrivateBus
{
public:
    PrivateBus()
    {
        // A configuration of its own: no service folders, so nothing is ever activated on it.
        config_ = std::filesystem::temp_directory_path() / ("sudoku-bus-" + std::to_string(::getpid()) + ".conf");
        std::ofstream(config_) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\">"
                                  "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                  "<allow own=\"*\"/></policy></busconfig>\n";
        const std::string command =
            "dbus-daemon --fork --print-address=1 --print-pid=1 --config-file=" + config_.string() + " 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (!out) {
            return;
        }
        char line[512] = {};
        if (std::fgets(line, sizeof line, out)) {
            address_ = line;
            while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) {
                address_.pop_back();
            }
        }
        if (std::fgets(line, sizeof line, out)) {
            pid_ = std::atoi(line);
        }
        pclose(out);
        if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            saved_ = old;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
    }
    ~PrivateBus()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM); // the daemon this bus started, by its own id
        }
        std::error_code ec;
        std::filesystem::remove(config_, ec);
        if (saved_) {
            setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    [[nodiscard]] bool Up() const { return pid_ > 0 && !address_.empty(); }

private:
    std::filesystem::path config_;
    std::string address_;
    int pid_ = 0;
    std::optional<std::string> saved_;
};

/// The base of a stand-in portal: a connection of its own that owns the portal's name and hands
/// every message to `Handle` on a thread of its own, for at most `seconds`. A derived class calls
/// `Start` at the end of its constructor and `Stop` at the start of its destructor.
class PortalStandIn
{
public:
    PortalStandIn()
    {
        DBusError error;
        dbus_error_init(&error);
        bus_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        if (!bus_) {
            std::fprintf(stderr, "portal stand-in: no bus: %s\n", error.message ? error.message : "?");
            dbus_error_free(&error);
            return;
        }
        dbus_connection_set_exit_on_disconnect(bus_, false);
        // The portal of the case before may still hold the name for a moment after it closed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!(owned_ = dbus_bus_request_name(bus_, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE,
                                                &error) == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) &&
               std::chrono::steady_clock::now() < end) {
            dbus_error_free(&error);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        dbus_error_free(&error);
    }
    virtual ~PortalStandIn()
    {
        Stop();
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    PortalStandIn(const PortalStandIn&) = delete;
    PortalStandIn& operator=(const PortalStandIn&) = delete;

    [[nodiscard]] bool Up() const { return owned_; }

protected:
    virtual void Handle(DBusMessage* message) = 0;
    void Start(int seconds)
    {
        if (!bus_) {
            return;
        }
        thread_ = std::thread([this, seconds] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            while (!stop_ && std::chrono::steady_clock::now() < end && dbus_connection_read_write(bus_, 50)) {
                while (DBusMessage* message = dbus_connection_pop_message(bus_)) {
                    Handle(message);
                    dbus_message_unref(message);
                }
            }
        });
    }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    DBusConnection* bus_ = nullptr;

private:
    bool owned_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace tests
