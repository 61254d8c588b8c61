// The desktop's light or dark preference, read from a stand-in portal on a private session bus.

#include "app/ColorScheme.hpp"

#include <dbus/dbus.h>
#include <gtest/gtest.h>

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

namespace {

using Scheme = engine::Application::ColorScheme;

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

/// The portal's Settings interface answering "color-scheme" with `value` (or never, when silent)
/// through `method`: "ReadOne", or "Read" as older portals do (the value wrapped in one more
/// variant, and ReadOne unknown).
class FakePortal
{
public:
    FakePortal(std::uint32_t value, bool silent, std::string method = "ReadOne")
        : value_(value), silent_(silent), method_(std::move(method))
    {
        DBusError error;
        dbus_error_init(&error);
        bus_ = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        if (!bus_) {
            dbus_error_free(&error);
            return;
        }
        dbus_connection_set_exit_on_disconnect(bus_, false);
        // The portal of the case before may still hold the name for a moment after it closed.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (dbus_bus_request_name(bus_, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &error) !=
                   DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER &&
               std::chrono::steady_clock::now() < end) {
            dbus_error_free(&error);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        dbus_error_free(&error);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakePortal()
    {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }

private:
    void Serve()
    {
        // Bounded: the test never waits longer than a few seconds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!stop_ && std::chrono::steady_clock::now() < end && dbus_connection_read_write(bus_, 50)) {
            while (DBusMessage* call = dbus_connection_pop_message(bus_)) {
                const bool settings = dbus_message_has_interface(call, "org.freedesktop.portal.Settings");
                if (!silent_ && settings && dbus_message_is_method_call(call, "org.freedesktop.portal.Settings", method_.c_str())) {
                    DBusMessage* reply = dbus_message_new_method_return(call);
                    DBusMessageIter iter;
                    DBusMessageIter outer;
                    DBusMessageIter variant;
                    dbus_message_iter_init_append(reply, &iter);
                    const bool wrapped = method_ == "Read";
                    if (wrapped) {
                        dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "v", &outer);
                    }
                    dbus_message_iter_open_container(wrapped ? &outer : &iter, DBUS_TYPE_VARIANT, "u", &variant);
                    dbus_uint32_t v = value_;
                    dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &v);
                    dbus_message_iter_close_container(wrapped ? &outer : &iter, &variant);
                    if (wrapped) {
                        dbus_message_iter_close_container(&iter, &outer);
                    }
                    dbus_connection_send(bus_, reply, nullptr);
                    dbus_message_unref(reply);
                } else if (!silent_ && settings && dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
                    DBusMessage* reply = dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "not this portal's");
                    dbus_connection_send(bus_, reply, nullptr);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(call);
            }
        }
    }

    DBusConnection* bus_ = nullptr;
    std::uint32_t value_;
    bool silent_;
    std::string method_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(ColorSchemeTest, FollowsThePortalsAnswer)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    const struct
    {
        std::uint32_t answer;
        Scheme expected;
    } cases[] = {{1, Scheme::Dark}, {2, Scheme::Light}, {0, Scheme::NoPreference}, {7, Scheme::NoPreference}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        FakePortal portal(c.answer, false);
        EXPECT_EQ(app::ReadDesktopColorScheme(2000), c.expected);
    }
    FakePortal older(1, false, "Read");
    EXPECT_EQ(app::ReadDesktopColorScheme(2000), Scheme::Dark) << "an older portal that knows only Read";
}

TEST(ColorSchemeTest, NoPortalOrASilentOneMeansNoPreferenceWithinTheTimeOut)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    EXPECT_EQ(app::ReadDesktopColorScheme(300), Scheme::NoPreference) << "nobody owns the portal's name";
    FakePortal portal(1, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app::ReadDesktopColorScheme(300), Scheme::NoPreference);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the time-out holds";
}

TEST(ColorSchemeTest, NoSessionBusMeansNoPreference)
{
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sudoku-test-bus", 1);
    EXPECT_EQ(app::ReadDesktopColorScheme(300), Scheme::NoPreference);
    if (saved) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

} // namespace
