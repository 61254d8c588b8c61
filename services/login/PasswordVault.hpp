#pragma once

#include <memory>
#include <optional>
#include <string>

namespace game {

/// Where the account password is kept between starts. The preferences store cannot hold it:
/// its key ships with the game, so an encrypted entry is as readable as a clear one.
class PasswordVault
{
public:
    virtual ~PasswordVault() = default;
    /// False when no keyring can be reached; the game then asks for the password each start.
    [[nodiscard]] virtual bool Available() = 0;
    /// The password kept for `username`; none when there is none (or the keyring failed).
    [[nodiscard]] virtual std::optional<std::string> Lookup(const std::string& username) = 0;
    /// Keeps `password` for `username`, replacing what was kept for any account; false on failure.
    virtual bool Store(const std::string& username, const std::string& password) = 0;
    /// Forgets every kept password of the game's accounts.
    virtual void Clear() = 0;

    /// The desktop's Secret Service keyring (libsecret) on the session bus; unavailable when
    /// the process has no session bus or no Secret Service answers on it.
    [[nodiscard]] static std::unique_ptr<PasswordVault> SecretService();
};

} // namespace game
