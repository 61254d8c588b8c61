#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace server {

/// How much work a password hash costs: Interactive for a real server, Minimum for tests.
enum class HashCost
{
    Minimum,
    Interactive,
};

/// Password hashes (Argon2id), random ids and the keyed hash of identity numbers, on
/// libsodium. The key lives in the data folder ("server.key", 0600), made on first use.
class Secrets
{
public:
    Secrets(const std::filesystem::path& dataDir, HashCost cost);

    /// Lower-case hex of `bytes` random bytes.
    [[nodiscard]] static std::string RandomHex(std::size_t bytes);
    /// `length` characters drawn evenly from `alphabet`.
    [[nodiscard]] static std::string RandomText(std::size_t length, std::string_view alphabet);

    [[nodiscard]] std::string HashPassword(std::string_view password) const;
    [[nodiscard]] static bool VerifyPassword(const std::string& hash, std::string_view password);
    /// A keyed hash (hex) that tells equal inputs apart from others without revealing them.
    [[nodiscard]] std::string KeyedHash(std::string_view text) const;

private:
    HashCost cost_;
    std::string key_;
};

} // namespace server
