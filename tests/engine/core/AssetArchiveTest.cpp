/*
 * Pins down the binary archive format from both sides: what Write produces, what Open accepts and
 * what each of them refuses. Archives are built in memory, read back through Load, checked field
 * by field with zlib, or damaged on purpose at known offsets. The layout is a 12-byte header
 * (magic, version, flags, entry count), then the entries, then a CRC-32 over everything before it.
 * An entry holds its name and kind with their lengths, raw size, stored size, CRC-32 of the raw
 * bytes and the deflated bytes. Numbers are little-endian, and since the file checksum covers
 * every byte, an edit meant to reach a later check has to be followed by Reseal.
 */
#include "engine/core/AssetArchive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <zlib.h>

namespace {

using engine::AssetArchive;
using engine::AssetType;

// Copies the text without a terminating zero, so sizes in the archive match the length of the
// text.
std::vector<std::byte> Bytes(std::string_view text)
{
    std::vector<std::byte> out(text.size());
    std::memcpy(out.data(), text.data(), text.size());
    return out;
}

// Re-seals the file checksum after a deliberate edit, so a test reaches the check behind it.
void Reseal(std::vector<std::byte>& bytes)
{
    // The checksum fills the last four bytes and does not cover itself. The input must be at least
    // four bytes long, or this unsigned subtraction wraps around.
    const std::size_t body = bytes.size() - 4;
    auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(body)));
    // Low byte first, written by shifts so that the byte order of the host does not matter.
    for (int i = 0; i < 4; ++i) {
        bytes[body + static_cast<std::size_t>(i)] = static_cast<std::byte>((crc >> (8 * i)) & 0xFF);
    }
}

// Covers the kinds of entry the reader has to tell apart: a short text, a text long enough to
// compress well, one with no bytes at all, and a scene, which is listed separately from assets.
std::vector<std::byte> Sample()
{
    std::string big(5000, 'x');
    // Breaks up the run of x with a letter at every seventh position, so the data still shrinks
    // but is not one repeated byte.
    for (std::size_t i = 0; i < big.size(); i += 7) {
        big[i] = static_cast<char>('a' + i % 26);
    }
    return AssetArchive::Write({
        {"button", "json", Bytes("{\"clip\":\"button\"}")},
        {"big", "txt", Bytes(big)},
        {"empty", "txt", {}},
        {"Game", "scene", Bytes("scene data")},
    });
}

TEST(AssetArchiveTest, WrittenArchiveReadsBack)
{
    auto archive = AssetArchive::Open(Sample());
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->Entries().size(), 4u);
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(archive->Load("button", AssetType::Text));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "{\"clip\":\"button\"}");
    EXPECT_EQ(text->Name(), "button");
    // Without a type argument Load accepts whatever the name holds, except scenes.
    auto big = std::dynamic_pointer_cast<engine::TextAsset>(archive->Load("big"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->bytes().size(), 5000u);
    auto empty = std::dynamic_pointer_cast<engine::TextAsset>(archive->Load("empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->text().empty());
    EXPECT_EQ(archive->SceneNames(), std::vector<std::string>{"Game"});
    EXPECT_EQ(archive->AssetNames(), (std::vector<std::string>{"button", "big", "empty"}));
    EXPECT_EQ(archive->Load("Game"), nullptr) << "scenes are not assets";
    EXPECT_EQ(archive->Load("button", AssetType::Audio), nullptr) << "a text is no sound";
    EXPECT_EQ(archive->Load("nothing"), nullptr);
}

TEST(AssetArchiveTest, EntriesAreRawDeflateWithZlibCrc)
{
    // The format is documented for tools: check it against zlib directly.
    const std::string payload(300, 'q');
    auto bytes = AssetArchive::Write({{"a", "txt", Bytes(payload)}});
    // The least an entry called "a" of kind "txt" can take: 12 bytes of header, 2 + 1 for the
    // name, 1 + 3 for the kind and 12 for its three numbers, 31 in all, before any stored bytes.
    ASSERT_GE(bytes.size(), 12u + 2 + 1 + 1 + 3 + 12);
    EXPECT_EQ(std::memcmp(bytes.data(), "SPAK", 4), 0);
    // Offset 19, where the raw size of the first entry begins. The stored size follows at 23, the
    // entry checksum at 27 and the compressed data at 31.
    const std::size_t header = 12 + 2 + 1 + 1 + 3;
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Starts at the highest byte and shifts left, which reads a little-endian number: 2C 01 00
        // 00 gives 0x12C, or 300, the payload size.
        for (int i = 3; i >= 0; --i) {
            v = (v << 8) | std::to_integer<std::uint32_t>(bytes[at + i]);
        }
        return v;
    };
    EXPECT_EQ(u32(header), payload.size());
    const std::uint32_t stored = u32(header + 4);
    EXPECT_EQ(u32(header + 8), crc32(0, reinterpret_cast<const Bytef*>(payload.data()), payload.size()));
    std::string out(payload.size(), '\0');
    z_stream z{};
    // Negative window bits tell zlib to expect raw deflate data without its own header and
    // trailer; 15 is the largest window.
    ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(bytes.data() + header + 12);
    z.avail_in = stored;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // The output buffer has exactly the raw size, so one call must reach the end of the stream.
    // Any other result means that the stored data or the sizes are off.
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    inflateEnd(&z);
    EXPECT_EQ(out, payload);
}

// The README's "Patch files" table is how tool writers learn the format: an archive built row by
// row from it, by its field names, must open.
TEST(AssetArchiveTest, AnArchiveBuiltFromTheReadmeOpens)
{
    std::ifstream readme(SUDOKU_SOURCE_DIR "/README.md");
    std::vector<std::string> fields;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| Field | Size | Meaning |")) {
            // The header row only switches collecting on. The first line after it that is not a
            // table row ends the search, so later tables in the README are not read.
            inTable = true;
        } else if (inTable && !line.starts_with("|")) {
            break;
        } else if (inTable && !line.starts_with("|---")) {
            // The search starts at 1 to skip the opening bar. For "| magic | 4 |" the next bar is
            // at 8, and substr(2, 5) gives "magic" without the spaces around it.
            auto end = line.find('|', 1);
            std::string field = line.substr(2, end - 3);
            fields.push_back(field);
        }
    }
    ASSERT_FALSE(fields.empty()) << "no table in the README";
    // These two rows split the table into three parts: header fields, fields repeated for each
    // entry, and the closing checksum. The loops below rely on the rows standing in that order.
    auto perEntry = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.starts_with("per entry: "); });
    auto fileCrc = std::find(fields.begin(), fields.end(), "file crc32");
    ASSERT_NE(perEntry, fields.end());
    ASSERT_NE(fileCrc, fields.end());

    const std::vector<std::pair<std::string, std::string>> entries = {{"button", "{\"clip\":\"button\"}"},
                                                                      {"notes", std::string(400, 'n')}};
    std::vector<std::byte> out;
    auto put = [&out](std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
        }
    };
    auto text = [&out](std::string_view bytes) {
        for (char c : bytes) {
            out.push_back(static_cast<std::byte>(c));
        }
    };
    auto crcOf = [](const void* data, std::size_t size) {
        return crc32(0, static_cast<const Bytef*>(data), static_cast<uInt>(size));
    };
    // Writes one field by its README name. The entry pointer may be null only for header and
    // closing fields, since the per-entry branches read through it. An unknown name fails the
    // test, so a row added to the README has to be taught here as well.
    auto emit = [&](const std::string& field, const std::pair<std::string, std::string>* entry, const std::string& stored) {
        // The prefix "per entry: " is 11 characters long. Removing it leaves "crc32" for the entry
        // checksum, which stays distinct from "file crc32".
        std::string name = field.starts_with("per entry: ") ? field.substr(11) : field;
        if (name == "magic") {
            text("SPAK");
        } else if (name == "version") {
            put(1, 2);
        } else if (name == "flags") {
            put(0, 2);
        } else if (name == "entry count") {
            put(entries.size(), 4);
        } else if (name == "name length, name") {
            put(entry->first.size(), 2);
            text(entry->first);
        } else if (name == "kind length, kind") {
            put(3, 1);
            text("txt");
        } else if (name == "raw size") {
            put(entry->second.size(), 4);
        } else if (name == "stored size") {
            put(stored.size(), 4);
        } else if (name == "crc32") {
            put(crcOf(entry->second.data(), entry->second.size()), 4);
        } else if (name == "stored bytes") {
            text(stored);
        } else if (name == "file crc32") {
            // The argument is computed before put appends anything, so the checksum covers all
            // bytes written so far and not itself. This field therefore has to be emitted last.
            put(crcOf(out.data(), out.size()), 4);
        } else {
            ADD_FAILURE() << "a field the test does not know: " << name;
        }
    };
    for (auto f = fields.begin(); f != perEntry; ++f) {
        emit(*f, nullptr, {});
    }
    for (const auto& entry : entries) {
        // compressBound plus a small reserve gives enough room for deflate to finish in a single
        // call. The string is cut to total_out afterwards, because its size is what goes into the
        // stored size field.
        std::string stored(compressBound(static_cast<uLong>(entry.second.size())) + 16, '\0');
        z_stream z{};
        ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.second.data()));
        z.avail_in = static_cast<uInt>(entry.second.size());
        z.next_out = reinterpret_cast<Bytef*>(stored.data());
        z.avail_out = static_cast<uInt>(stored.size());
        ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        stored.resize(z.total_out);
        deflateEnd(&z);
        for (auto f = perEntry; f != fileCrc; ++f) {
            emit(*f, &entry, stored);
        }
    }
    for (auto f = fileCrc; f != fields.end(); ++f) {
        emit(*f, nullptr, {});
    }

    std::string why;
    // The reason text is printed if opening fails, which shows the field where README and reader
    // disagree.
    auto archive = AssetArchive::Open(out, &why);
    ASSERT_TRUE(archive) << why;
    auto notes = std::dynamic_pointer_cast<engine::TextAsset>(archive->Load("notes", AssetType::Text));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text(), entries[1].second);
}

TEST(AssetArchiveTest, EveryTruncationIsRejected)
{
    const auto good = Sample();
    // Runs from no bytes at all to one byte short of the full file. Each cut has to yield null
    // together with a reason, never a partly loaded archive.
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        std::string why;
        EXPECT_EQ(AssetArchive::Open(std::span(good).first(length), &why), nullptr);
        EXPECT_FALSE(why.empty());
    }
}

TEST(AssetArchiveTest, EverySingleByteChangeIsRejected)
{
    const auto good = Sample();
    for (std::size_t at = 0; at < good.size(); ++at) {
        SCOPED_TRACE(at);
        auto bad = good;
        // XOR with a value other than zero always changes the byte. A CRC-32 detects every change
        // confined to one byte, including one inside the checksum itself.
        bad[at] ^= std::byte{0x5A};
        EXPECT_EQ(AssetArchive::Open(bad), nullptr);
    }
}

TEST(AssetArchiveTest, HostileHeadersAreRejected)
{
    auto withTail = Sample();
    // The extra byte goes in before the checksum and is then covered by it, so only the check for
    // data left over after the last entry can object.
    withTail.insert(withTail.end() - 4, std::byte{0});
    Reseal(withTail);
    auto hugeCount = Sample();
    // Bytes 8 to 11 are the entry count, which becomes 4294967295. The reader must not reserve
    // memory or loop on the strength of that number alone.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = std::byte{0xFF};
    Reseal(hugeCount);
    // A declared raw size over the limit, with a valid stream behind it.
    auto hugeEntry = AssetArchive::Write({{"a", "txt", Bytes("x")}});
    const std::size_t rawAt = 12 + 2 + 1 + 1 + 3;
    // This is the top byte of the little-endian raw size: 1 turns into 0x7F000001, about 2.1
    // billion bytes. It has to be refused by its declared size.
    hugeEntry[rawAt + 3] = std::byte{0x7F};
    Reseal(hugeEntry);
    // A name with a slash would let an entry pose as a path.
    auto slashName = AssetArchive::Write({{"ab", "txt", Bytes("x")}});
    // Offset 14 is the first character of the name, after the 12-byte header and the 2-byte name
    // length, so "ab" becomes "/b".
    slashName[14] = std::byte{'/'};
    Reseal(slashName);
    // A stream that inflates to more than its stated size.
    auto longer = AssetArchive::Write({{"a", "txt", Bytes("xyz")}});
    // The stated raw size drops from 3 to 2 while the stream still yields three bytes.
    longer[rawAt] = std::byte{2};
    Reseal(longer);
    auto badCrc = AssetArchive::Write({{"a", "txt", Bytes("xyz")}});
    // Eight bytes past the raw size is the low byte of the entry checksum. With the file resealed,
    // only the comparison against the inflated data can notice the change.
    badCrc[rawAt + 8] ^= std::byte{1};
    Reseal(badCrc);
    auto futureVersion = AssetArchive::Write({});
    // The low byte of the version field, right after the four bytes of magic.
    futureVersion[4] = std::byte{2};
    Reseal(futureVersion);
    const struct
    {
        const char* what;
        std::vector<std::byte> bytes;
    } cases[] = {
        {"empty", {}},
        {"magic only", Bytes("SPAK")},
        {"wrong magic", Bytes("ZPAK\1\0\0\0\0\0\0\0")},
        {"future version", futureVersion},
        {"inflates past its size", longer},
        {"entry checksum", badCrc},
        {"trailing byte", withTail},
        {"entry count beyond the file", hugeCount},
        {"entry too large", hugeEntry},
        {"slash in a name", slashName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AssetArchive::Open(c.bytes), nullptr);
    }
    EXPECT_TRUE(AssetArchive::Open(AssetArchive::Write({}))) << "an empty archive is valid";
}

// Bad names and kinds are refused with an exception when writing, so a mistake shows up where the
// archive is made and not when it is opened. The kind has to be lower case.
TEST(AssetArchiveTest, WriterRefusesWhatTheReaderWouldReject)
{
    EXPECT_THROW((void)AssetArchive::Write({{"a/b", "txt", {}}}), std::invalid_argument);
    EXPECT_THROW((void)AssetArchive::Write({{"", "txt", {}}}), std::invalid_argument);
    EXPECT_THROW((void)AssetArchive::Write({{"a", "TXT", {}}}), std::invalid_argument);
}

} // namespace
