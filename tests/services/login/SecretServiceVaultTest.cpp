// The desktop keyring through libsecret. These run only inside the private D-Bus session with
// its own unlocked keyring that with-keyring.sh sets up (SUDOKU_TEST_KEYRING=1), never against
// the keyring of whoever runs the tests.

#include "services/login/PasswordVault.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace game {
namespace {

bool InPrivateKeyring() { return std::getenv("SUDOKU_TEST_KEYRING") != nullptr; }

TEST(SecretServiceVault, KeepsOnePasswordThatALaterRunFinds)
{
    if (!InPrivateKeyring()) {
        GTEST_SKIP() << "needs the private keyring of with-keyring.sh";
    }
    auto vault = PasswordVault::SecretService();
    ASSERT_TRUE(vault->Available());
    EXPECT_EQ(vault->Lookup("alice"), std::nullopt);
    EXPECT_TRUE(vault->Store("alice", "pw-1"));
    EXPECT_EQ(vault->Lookup("alice"), "pw-1");
    // Another account replaces the first: the game keeps one account's password.
    EXPECT_TRUE(vault->Store("bob", "pw-2"));
    EXPECT_EQ(vault->Lookup("alice"), std::nullopt);
    EXPECT_EQ(PasswordVault::SecretService()->Lookup("bob"), "pw-2") << "a new vault, as at the next start";
    vault->Clear();
    EXPECT_EQ(vault->Lookup("bob"), std::nullopt);
}

TEST(SecretServiceVault, WithoutASessionBusThereIsNoKeyringAndNoWait)
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    auto vault = PasswordVault::SecretService();
    EXPECT_FALSE(vault->Available());
    EXPECT_FALSE(vault->Store("alice", "pw-1"));
    EXPECT_EQ(vault->Lookup("alice"), std::nullopt);
    if (bus) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    }
}

} // namespace
} // namespace game
