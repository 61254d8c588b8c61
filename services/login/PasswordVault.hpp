#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

/// Where the account password is kept between starts. The preferences store cannot hold it:
/// its key ships with the game, so an encrypted entry is as readable as a clear one.
///
/// The keyring may have to ask the player to unlock it, so no call waits for it: each answers
/// later, on the main thread, through the running game's frame (or at once when there is
/// nothing to ask). Calls are carried out in the order they were made. A vault destroyed with
/// calls still out drops their answers.
class PasswordVault
{
public:
    using Found = std::function<void(std::optional<std::string> password)>;
    using Done = std::function<void(bool ok)>;

    virtual ~PasswordVault() = default;
    /// False when no keyring can be reached; the game then asks for the password each start.
    [[nodiscard]] virtual bool Available() = 0;
    /// The password kept for `username`; none when there is none (or the keyring failed).
    virtual void Lookup(const std::string& username, Found onFound) = 0;
    /// Keeps `password` for `username`, replacing what was kept for any account; false on failure.
    virtual void Store(const std::string& username, const std::string& password, Done onDone) = 0;
    /// Forgets every kept password of the game's accounts.
    virtual void Clear(Done onDone) = 0;

    /// The desktop's Secret Service keyring (libsecret) on the session bus; unavailable when
    /// the process has no session bus or no Secret Service answers on it.
    [[nodiscard]] static std::unique_ptr<PasswordVault> SecretService();
};

} // namespace game
