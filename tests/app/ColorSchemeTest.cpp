// The desktop's light or dark preference, read from a stand-in portal on a private session bus.

#include "app/ColorScheme.hpp"
#include "tests/support/PrivateBus.hpp"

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

using tests::PrivateBus;
using Scheme = engine::Application::ColorScheme;

/// The portal's Settings interface answering "color-scheme" with `value` (or never, when silent)
/// through `method`: "ReadOne", or "Read" as older portals do (the value wrapped in one more
/// variant, and ReadOne unknown).
class FakePortal final : public tests::PortalStandIn
{
public:
    FakePortal(std::uint32_t value, bool silent, std::string method = "ReadOne")
        : value_(value), silent_(silent), method_(std::move(method))
    {
        // The fields are set by now, so `Handle` can read them as soon as calls arrive.
        Start(5); // bounded: the test never waits longer than a few seconds
    }
    // Stopping here, not in the base, matters: once a base destructor runs, these fields and this
    // `Handle` are already gone.
    ~FakePortal() override { Stop(); }

private:
    // A silent portal matches neither branch and sends nothing, which leaves the caller to its
    // time-out. The call's arguments are not looked at, so any key gets the same answer.
    void Handle(DBusMessage* call) override
    {
        const bool settings = dbus_message_has_interface(call, "org.freedesktop.portal.Settings");
        if (!silent_ && settings && dbus_message_is_method_call(call, "org.freedesktop.portal.Settings", method_.c_str())) {
            DBusMessage* reply = dbus_message_new_method_return(call);
            DBusMessageIter iter;
            DBusMessageIter outer;
            DBusMessageIter variant;
            dbus_message_iter_init_append(reply, &iter);
            // ReadOne answers with a variant holding the number, Read with a variant holding that
            // variant.
            const bool wrapped = method_ == "Read";
            if (wrapped) {
                dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "v", &outer);
            }
            dbus_message_iter_open_container(wrapped ? &outer : &iter, DBUS_TYPE_VARIANT, "u", &variant);
            dbus_uint32_t v = value_;
            dbus_message_iter_append_basic(&variant, DBUS_TYPE_UINT32, &v);
            // Containers close from the inside out, each on the iterator that opened it.
            dbus_message_iter_close_container(wrapped ? &outer : &iter, &variant);
            if (wrapped) {
                dbus_message_iter_close_container(&iter, &outer);
            }
            dbus_connection_send(bus_, reply, nullptr);
            // Sending takes its own reference to the message, so this one has to be dropped here.
            dbus_message_unref(reply);
        } else if (!silent_ && settings && dbus_message_get_type(call) == DBUS_MESSAGE_TYPE_METHOD_CALL) {
            // With `method_` set to "Read", a ReadOne call ends here and gets an error at once
            // instead of silence.
            DBusMessage* reply = dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_METHOD, "not this portal's");
            dbus_connection_send(bus_, reply, nullptr);
            dbus_message_unref(reply);
        }
}

    std::uint32_t value_;
    bool silent_;
    std::string method_;
};

// The bus is declared first and so outlives each portal. Each portal in the loop is destroyed
// before the next one starts, so only one answers at a time.
TEST(ColorSchemeTest, FollowsThePortalsAnswer)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Up()) << "dbus-daemon (scripts/setup installs it) could not start a private session bus";
    const struct
    {
        std::uint32_t answer;
        // 7 stands for any number outside the known answers and must read as no preference, just
        // like 0.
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
    // This check has to come before the portal below is created, while the name still has no
    // owner.
    EXPECT_EQ(app::ReadDesktopColorScheme(300), Scheme::NoPreference) << "nobody owns the portal's name";
    // The value 1 would read as dark, so getting no preference shows that no answer came through.
    FakePortal portal(1, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app::ReadDesktopColorScheme(300), Scheme::NoPreference);
    // Only an upper bound is checked, on a clock that changes to the system time cannot move.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the time-out holds";
}

TEST(ColorSchemeTest, NoSessionBusMeansNoPreference)
{
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The text is copied because the pointer from getenv may no longer be valid after setenv.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/sudoku-test-bus", 1);
    // EXPECT rather than ASSERT: a failure must not return before the variable is put back.
    EXPECT_EQ(app::ReadDesktopColorScheme(300), Scheme::NoPreference);
    // Later tests in the same process would otherwise inherit the dead address. A variable that
    // was unset is removed again, not left empty.
    if (saved) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

} // namespace
