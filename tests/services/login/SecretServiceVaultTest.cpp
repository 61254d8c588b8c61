// The desktop keyring through libsecret. These run only inside the private D-Bus session with
// its own unlocked keyring that with-keyring.sh sets up (SUDOKU_TEST_KEYRING=1), never against
// the keyring of whoever runs the tests.

#include "services/login/PasswordVault.hpp"

#include "engine/core/Runtime.hpp"
#include "tests/support/RunUntil.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace game {
namespace {

bool InPrivateKeyring() { return std::getenv("SUDOKU_TEST_KEYRING") != nullptr; }

// Asks and runs the game's frames until the keyring answered; what it answered.
class KeyringCalls
{
public:
    explicit KeyringCalls(engine::Runtime& runtime) : runtime_(runtime) {}

    std::optional<std::string> Lookup(PasswordVault& vault, const std::string& username)
    {
        bool answered = false;
        std::optional<std::string> found;
        vault.Lookup(username, [&](std::optional<std::string> password) {
            answered = true;
            found = std::move(password);
        });
        EXPECT_TRUE(tests::RunUntil(runtime_, [&] { return answered; }));
        return found;
    }
    bool Store(PasswordVault& vault, const std::string& username, const std::string& password)
    {
        std::optional<bool> done;
        vault.Store(username, password, [&](bool ok) { done = ok; });
        EXPECT_TRUE(tests::RunUntil(runtime_, [&] { return done.has_value(); }));
        return done.value_or(false);
    }

private:
    engine::Runtime& runtime_;
};

TEST(SecretServiceVault, KeepsOnePasswordThatALaterRunFinds)
{
    if (!InPrivateKeyring()) {
        GTEST_SKIP() << "needs the private keyring of with-keyring.sh";
    }
    engine::Runtime runtime;
    KeyringCalls calls(runtime);
    auto vault = PasswordVault::SecretService();
    ASSERT_TRUE(vault->Available());
    EXPECT_EQ(calls.Lookup(*vault, "alice"), std::nullopt);
    EXPECT_TRUE(calls.Store(*vault, "alice", "pw-1"));
    EXPECT_EQ(calls.Lookup(*vault, "alice"), "pw-1");
    // Another account replaces the first: the game keeps one account's password.
    EXPECT_TRUE(calls.Store(*vault, "bob", "pw-2"));
    EXPECT_EQ(calls.Lookup(*vault, "alice"), std::nullopt);
    auto later = PasswordVault::SecretService();
    EXPECT_EQ(calls.Lookup(*later, "bob"), "pw-2") << "a new vault, as at the next start";
    std::optional<bool> cleared;
    vault->Clear([&](bool ok) { cleared = ok; });
    ASSERT_TRUE(tests::RunUntil(runtime, [&] { return cleared.has_value(); }));
    EXPECT_TRUE(*cleared);
    EXPECT_EQ(calls.Lookup(*vault, "bob"), std::nullopt);
}

TEST(SecretServiceVault, AnswersComeThroughTheFramesInTheOrderAsked)
{
    if (!InPrivateKeyring()) {
        GTEST_SKIP() << "needs the private keyring of with-keyring.sh";
    }
    engine::Runtime runtime;
    auto vault = PasswordVault::SecretService();
    ASSERT_TRUE(vault->Available());
    // Nothing is answered inside the call: the game's frame hands the answers over.
    std::vector<std::string> said;
    vault->Store("carol", "pw-3", [&](bool ok) { said.push_back(ok ? "stored" : "store failed"); });
    vault->Lookup("carol", [&](std::optional<std::string> found) { said.push_back("found " + found.value_or("none")); });
    vault->Clear([&](bool ok) { said.push_back(ok ? "cleared" : "clear failed"); });
    vault->Lookup("carol", [&](std::optional<std::string> found) { said.push_back("found " + found.value_or("none")); });
    EXPECT_TRUE(said.empty());
    ASSERT_TRUE(tests::RunUntil(runtime, [&] { return said.size() == 4; }));
    EXPECT_EQ(said, (std::vector<std::string>{"stored", "found pw-3", "cleared", "found none"}));

    // A vault that goes with calls out answers none of them, and the game goes on.
    bool answered = false;
    vault->Lookup("carol", [&](std::optional<std::string>) { answered = true; });
    vault.reset();
    for (int i = 0; i < 30; ++i) {
        runtime.Frame(1.0f / 60);
    }
    EXPECT_FALSE(answered);
}

TEST(SecretServiceVault, WithoutASessionBusThereIsNoKeyringAndNoWait)
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    auto vault = PasswordVault::SecretService();
    EXPECT_FALSE(vault->Available());
    // Nothing to ask: each answers at once.
    std::optional<bool> stored;
    vault->Store("alice", "pw-1", [&](bool ok) { stored = ok; });
    EXPECT_EQ(stored, false);
    bool looked = false;
    vault->Lookup("alice", [&](std::optional<std::string> found) {
        looked = true;
        EXPECT_EQ(found, std::nullopt);
    });
    EXPECT_TRUE(looked);
    if (bus) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    }
}

} // namespace
} // namespace game
