#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefs;
}

namespace fw {

/// One entry of the preferences store in the clear.
struct StoreEntry
{
    enum class Kind
    {
        Int,
        Float,
        String,
        Encrypted, // an entry of PlayerPrefsAES; `value` is its decrypted text
    };
    std::string name; // as the store holds it: the key, or for an encrypted entry its digest
    std::optional<std::string> key; // the key of an encrypted entry, when it is one of the known
    Kind kind = Kind::String;
    std::string value; // ints and floats as invariant number text

    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

/// A file or text that is not a store archive this game can take, with the reason in words a
/// player understands.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The store as one JSON document: {"format", "version", "exported", "entries": [...],
/// "checksum"}, where the checksum is the SHA-256 of the entries' compact text, so a file that
/// was cut short, edited or damaged on the way is refused as a whole.
///
/// The archive holds the player's data in the clear (that is what it is for); entries named in
/// `excludedKeys` (secrets, the installation's own identity) never go into it.
class StoreArchive
{
public:
    static constexpr std::string_view Format = "com.calmgrid.sudoku/store";
    static constexpr int Version = 1;

    struct Snapshot
    {
        std::vector<StoreEntry> entries;
        /// Names of encrypted entries that could not be decrypted (left out).
        std::vector<std::string> unreadable;
    };

    /// Every entry of `store`, sorted by name, encrypted ones decrypted with the "AESKey" record.
    [[nodiscard]] static Snapshot Read(const engine::Prefs& store, const std::vector<std::string>& knownKeys,
                                       const std::vector<std::string>& excludedKeys);
    [[nodiscard]] static std::string ToText(const std::vector<StoreEntry>& entries, std::int64_t exported);
    /// Throws ArchiveError for anything but an intact archive of a version this game reads.
    [[nodiscard]] static std::vector<StoreEntry> FromText(std::string_view text, std::int64_t* exported = nullptr);
    /// Writes `entries` into `store` (encrypting the encrypted ones again).
    static void Write(engine::Prefs& store, const std::vector<StoreEntry>& entries);

    [[nodiscard]] static std::string Sha256(std::string_view text);
};

} // namespace fw
