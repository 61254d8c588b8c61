/*
 * Packs named assets into one checksummed byte block and unpacks it again. Open first checks the
 * trailing checksum over the whole block, then walks header and entries with a bounds-checked
 * cursor, inflating and verifying each payload before it joins the result; the first fault
 * discards the partly built archive. Write lays out the same fields in the same order, so a change
 * to one side needs the matching change in the other. The lookups scan the entries in file order
 * and, except for Contains, treat scenes apart from other assets.
 */
#include "engine/core/AssetArchive.hpp"

#include "engine/core/RawDeflate.hpp"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <zlib.h>

namespace engine {
namespace {

constexpr char kMagic[4] = {'S', 'P', 'A', 'K'};
// Both limits fit their length fields, a u16 for names and a u8 for kinds, so the narrowing casts
// in Write lose nothing once ValidName and ValidKind have passed.
constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxKindLength = 16;

// A forward-only cursor over borrowed bytes; the spans it hands out point into the caller's buffer
// and copy nothing.
class Reader
{
public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }

    bool Take(std::size_t count, std::span<const std::byte>& out)
    {
        // Comparing with what is left, rather than testing pos_ + count, cannot overflow, and it
        // keeps pos_ at or below the size so the subtraction in Remaining never wraps. A refused
        // Take moves nothing.
        if (count > Remaining()) {
            return false;
        }
        out = bytes_.subspan(pos_, count);
        pos_ += count;
        return true;
    }

    template <typename T>
    bool Read(T& value)
    {
        std::span<const std::byte> raw;
        if (!Take(sizeof(T), raw)) {
            return false;
        }
        // The value is built byte by byte, so the host's byte order does not matter: 34 12 read as
        // a u16 gives 0x34 | 0x12 << 8 = 0x1234.
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            v |= static_cast<std::uint64_t>(std::to_integer<std::uint8_t>(raw[i])) << (8 * i);
        }
        value = static_cast<T>(v);
        return true;
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t pos_ = 0;
};

// The inverse of Reader::Read: the low byte goes first, so a u16 0x1234 is appended as 34 12.
// Callers name T explicitly because its width is the width of the field.
template <typename T>
void Put(std::vector<std::byte>& out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<std::byte>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

void PutText(std::vector<std::byte>& out, const std::string& text)
{
    for (char c : text) {
        out.push_back(static_cast<std::byte>(c));
    }
}

bool ValidName(std::string_view name)
{
    return !name.empty() && name.size() <= kMaxNameLength && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Capitals and dots fail: "mp3" passes, "PNG" and ".png" do not.
bool ValidKind(std::string_view kind)
{
    if (kind.empty() || kind.size() > kMaxKindLength) {
        return false;
    }
    for (char c : kind) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::uint32_t Crc(std::span<const std::byte> bytes)
{
    // This call returns zlib's starting value, and an empty span leaves it at 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt; entries are capped far below 4 GiB.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<std::uint32_t>(crc);
}

std::vector<std::byte> Deflate(std::span<const std::byte> raw)
{
    std::string stored = DeflateRaw({reinterpret_cast<const char*>(raw.data()), raw.size()}, true);
    const auto* begin = reinterpret_cast<const std::byte*>(stored.data());
    return {begin, begin + stored.size()};
}

// Exactly `rawSize` bytes from exactly all of `stored`, or nothing.
std::optional<std::vector<std::byte>> Inflate(std::span<const std::byte> stored, std::uint32_t rawSize)
{
    z_stream stream{};
    // Negative window bits select raw DEFLATE without zlib's own header and checksum, so the size
    // test below and the CRC test in Open have to catch damage.
    if (inflateInit2(&stream, -15) != Z_OK) {
        return std::nullopt;
    }
    std::vector<std::byte> out(rawSize);
    // One spare byte shows a stream that would yield more than it claims.
    std::byte spare{};
    stream.next_in = const_cast<Bytef*>(reinterpret_cast<const Bytef*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    // An empty vector may have a null data pointer, which zlib refuses as output, so a zero-size
    // entry inflates into the spare byte; a byte that lands there makes total_out 1 and fails the
    // size test.
    stream.next_out = rawSize ? reinterpret_cast<Bytef*>(out.data()) : reinterpret_cast<Bytef*>(&spare);
    stream.avail_out = rawSize ? static_cast<uInt>(rawSize) : 1;
    int rc = inflate(&stream, Z_FINISH);
    if (rc == Z_BUF_ERROR && stream.avail_out == 0 && rawSize) {
        // Output full but not at the end: try one more byte to tell "too long" apart.
        stream.next_out = reinterpret_cast<Bytef*>(&spare);
        stream.avail_out = 1;
        rc = inflate(&stream, Z_FINISH);
    }
    // All three are needed: the stream ended, it gave the claimed size, and no input was left
    // over. With 4 bytes claimed and 5 produced, the fifth goes to spare, total_out reads 5 and
    // the entry fails.
    const bool ok = rc == Z_STREAM_END && stream.total_out == rawSize && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!ok) {
        return std::nullopt;
    }
    return out;
}



} // namespace

std::shared_ptr<AssetArchive> AssetArchive::Open(std::span<const std::byte> bytes, std::string* why)
{
    auto Reject = [why](const std::string& reason) -> std::shared_ptr<AssetArchive> {
        if (why) {
            *why = reason;
        }
        return nullptr;
    };
    // The trailer guards the parts the entry checksums do not cover (names, kinds).
    if (bytes.size() < 16) {
        // An archive with no entries is 4 + 2 + 2 + 4 header bytes plus the 4-byte trailer, 16 in
        // all. The test also keeps size() - 4 below from wrapping.
        return Reject("too short");
    }
    {
        std::uint32_t stated = 0;
        // From the last byte down, since the trailer is little endian: 78 56 34 12 gives
        // 0x12345678.
        for (int i = 3; i >= 0; --i) {
            stated = (stated << 8) | std::to_integer<std::uint32_t>(bytes[bytes.size() - 4 + static_cast<std::size_t>(i)]);
        }
        if (Crc(bytes.first(bytes.size() - 4)) != stated) {
            return Reject("file checksum mismatch");
        }
        // With the trailer dropped here, the check after the last entry can expect exactly zero
        // bytes left.
        bytes = bytes.first(bytes.size() - 4);
    }
    Reader reader(bytes);
    std::span<const std::byte> magic;
    if (!reader.Take(4, magic) || std::memcmp(magic.data(), kMagic, 4) != 0) {
        return Reject("bad magic");
    }
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint32_t count = 0;
    if (!reader.Read(version) || !reader.Read(flags) || !reader.Read(count)) {
        return Reject("short header");
    }
    if (version != kVersion || flags != 0) {
        return Reject("unknown version " + std::to_string(version));
    }
    // Every entry takes at least 2 + 1 + 1 + 1 + 12 bytes: a count beyond that is a lie.
    if (count > reader.Remaining() / 17) {
        return Reject("entry count beyond the file");
    }
    auto archive = std::make_shared<AssetArchive>();
    // The count check above keeps this reservation in proportion to the file: 170 bytes left allow
    // at most 10 entries.
    archive->entries_.reserve(count);
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint16_t nameLength = 0;
        std::span<const std::byte> name;
        std::uint8_t kindLength = 0;
        std::span<const std::byte> kind;
        std::uint32_t rawSize = 0;
        std::uint32_t storedSize = 0;
        std::uint32_t crc = 0;
        std::span<const std::byte> stored;
        // The order matters: || stops at the first failure, and each length must be read before
        // the Take that uses it.
        if (!reader.Read(nameLength) || !reader.Take(nameLength, name) || !reader.Read(kindLength) ||
            !reader.Take(kindLength, kind) || !reader.Read(rawSize) || !reader.Read(storedSize) ||
            !reader.Read(crc) || !reader.Take(storedSize, stored)) {
            return Reject("entry " + std::to_string(i) + " runs past the end");
        }
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(name.data()), name.size());
        entry.kind.assign(reinterpret_cast<const char*>(kind.data()), kind.size());
        if (!ValidName(entry.name) || !ValidKind(entry.kind)) {
            return Reject("entry " + std::to_string(i) + " has a bad name or kind");
        }
        // The limits are tested before Inflate allocates rawSize bytes. The sum is 64-bit and was
        // within kMaxTotalSize until now, so adding a u32 cannot wrap it.
        total += rawSize;
        if (rawSize > kMaxEntrySize || total > kMaxTotalSize) {
            return Reject("entry " + std::to_string(i) + " is too large");
        }
        auto raw = Inflate(stored, rawSize);
        if (!raw) {
            return Reject("entry " + std::to_string(i) + " does not inflate to its size");
        }
        if (Crc(*raw) != crc) {
            return Reject("entry " + std::to_string(i) + " fails its checksum");
        }
        entry.bytes = std::move(*raw);
        archive->entries_.push_back(std::move(entry));
    }
    if (reader.Remaining() != 0) {
        return Reject("trailing bytes");
    }
    return archive;
}

std::vector<std::byte> AssetArchive::Write(const std::vector<Entry>& entries)
{
    std::vector<std::byte> out;
    for (char c : kMagic) {
        out.push_back(static_cast<std::byte>(c));
    }
    Put<std::uint16_t>(out, kVersion);
    Put<std::uint16_t>(out, 0);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(entries.size()));
    std::uint64_t total = 0;
    for (const auto& entry : entries) {
        if (!ValidName(entry.name) || !ValidKind(entry.kind)) {
            throw std::invalid_argument("AssetArchive: bad entry name or kind \"" + entry.name + "\"");
        }
        total += entry.bytes.size();
        if (entry.bytes.size() > kMaxEntrySize || total > kMaxTotalSize) {
            throw std::invalid_argument("AssetArchive: entry \"" + entry.name + "\" is too large");
        }
        auto stored = Deflate(entry.bytes);
        Put<std::uint16_t>(out, static_cast<std::uint16_t>(entry.name.size()));
        PutText(out, entry.name);
        Put<std::uint8_t>(out, static_cast<std::uint8_t>(entry.kind.size()));
        PutText(out, entry.kind);
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(entry.bytes.size()));
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(stored.size()));
        Put<std::uint32_t>(out, Crc(entry.bytes));
        out.insert(out.end(), stored.begin(), stored.end());
    }
    // The argument is computed before Put appends, so the checksum covers everything up to but not
    // including itself, which is the range Open checks.
    Put<std::uint32_t>(out, Crc(out));
    return out;
}

std::shared_ptr<Asset> AssetArchive::Load(const std::string& name, AssetType type) const
{
    for (const auto& entry : entries_) {
        if (entry.name != name || entry.kind == "scene") {
            continue;
        }
        // Names may repeat, so a failed conversion moves on to the next entry: with "button"
        // stored as both "json" and "wav", a type the first cannot become may still be met by the
        // second.
        if (auto asset = Resources::FromBytes(entry.bytes, entry.kind, name, type)) {
            return asset;
        }
    }
    return nullptr;
}

// Scenes count here too, so a true result does not mean Load will find an asset.
bool AssetArchive::Contains(const std::string& name) const
{
    for (const auto& entry : entries_) {
        if (entry.name == name) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> AssetArchive::AssetNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : entries_) {
        if (entry.kind != "scene") {
            names.push_back(entry.name);
        }
    }
    return names;
}

std::vector<std::string> AssetArchive::SceneNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : entries_) {
        if (entry.kind == "scene") {
            names.push_back(entry.name);
        }
    }
    return names;
}

} // namespace engine
