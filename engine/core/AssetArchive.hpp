#pragma once

#include "engine/core/Resources.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A packed set of assets (a patch file), opened from bytes.
///
/// Format, all integers little endian:
///   "SPAK"              4 bytes, magic
///   version             u16, 1
///   flags               u16, 0
///   entry count         u32
///   entries, each:
///     name length       u16, 1..255, then the name (UTF-8, no "/" or NUL)
///     kind length       u8, 1..16, then the kind: a file extension without the
///                       dot ("json", "png", "wav", ...) or "scene"
///     raw size          u32, at most 64 MiB
///     stored size       u32
///     crc32             u32, zlib's CRC-32 of the raw bytes
///     stored bytes      stored size bytes: the raw bytes compressed as raw
///                       DEFLATE (RFC 1951, zlib windowBits -15)
///   file crc32          u32, CRC-32 of every byte before it (names and kinds included)
/// The file ends right after that. Open checks every bound, size and
/// checksum and rejects the whole file on any fault, so a damaged patch reads
/// as no patch at all.
class AssetArchive
{
public:
    struct Entry
    {
        std::string name;      // "button" for the resource path "Audio/button"
        std::string kind;      // "wav", "json", ..., or "scene"
        std::vector<std::byte> bytes;
    };

    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint32_t kMaxEntrySize = 64u << 20;
    static constexpr std::uint64_t kMaxTotalSize = 256u << 20;

    /// Null when the bytes are not a valid archive; `why` (when given) gets the reason.
    /// Nothing is logged: the caller knows which file it was and how often to say so.
    [[nodiscard]] static std::shared_ptr<AssetArchive> Open(std::span<const std::byte> bytes, std::string* why = nullptr);
    /// The packed form of `entries` (for tests and tools). Entries that break the
    /// format's limits throw std::invalid_argument.
    [[nodiscard]] static std::vector<std::byte> Write(const std::vector<Entry>& entries);

    /// The asset named `name` as `type`, through the typed loaders; null when
    /// there is no entry of that name whose kind can become `type`.
    [[nodiscard]] std::shared_ptr<Asset> Load(const std::string& name, AssetType type = AssetType::Any) const;
    [[nodiscard]] bool Contains(const std::string& name) const;
    [[nodiscard]] std::vector<std::string> AssetNames() const;
    /// Names of the entries of kind "scene".
    [[nodiscard]] std::vector<std::string> SceneNames() const;
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace engine
