/*
 * Checks MD5 digests of text, bytes and files, and the comparison of digests without regard to
 * case. Text and bytes are held to the published test vectors, and files to the openssl command
 * where it is installed. Files that cannot be read must raise SecurityException instead of
 * yielding a digest.
 */
#include "framework/security/MD5Util.hpp"

#include "framework/security/SecurityException.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using test::Bytes;

struct Vector
{
    const char* text;
    const char* digest;
};

// RFC 1321, appendix A.5.
constexpr Vector Rfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
        "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(MD5UtilTest, TextAndBytesGiveTheStandardDigests)
{
    for (const auto& v : Rfc1321) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(MD5Util::GetMD5(std::string_view(v.text)), v.digest);
        EXPECT_EQ(MD5Util::GetMD5(std::span<const std::uint8_t>(Bytes(v.text))), v.digest);
    }
}

TEST(MD5UtilTest, TextIsHashedAsItsUtf8Bytes)
{
    const std::string text = "数独";
    EXPECT_EQ(MD5Util::GetMD5(text), MD5Util::GetMD5(std::span<const std::uint8_t>(Bytes(text))));
    // The length of 1 makes this a single zero byte. Without it the view would be empty and give
    // the digest of empty text.
    EXPECT_EQ(MD5Util::GetMD5(std::string_view("\0", 1)), "93b885adfe0da089cdf634904fd59f71");
}

TEST(MD5UtilTest, FileDigestMatchesTheOpensslCommand)
{
    if (!test::HaveOpenSslCommand()) {
        GTEST_SKIP() << "no openssl command";
    }
    test::TempDir dir;
    // Larger than the read buffer, so the digest spans several reads.
    std::string content;
    // Varied numbers keep the blocks different from each other, and every 13th line ends in a zero
    // byte instead of a line break, so reading the file as C text would give a wrong digest. The
    // loop stops after about 22,000 rounds, so the product stays well within int.
    for (int i = 0; content.size() < 200 * 1024; ++i) {
        content += std::to_string(i * 7919) + (i % 13 == 0 ? std::string(1, '\0') : std::string("\n"));
    }
    for (const auto& [name, bytes] : {std::pair{"empty", std::string()}, std::pair{"large", content}}) {
        SCOPED_TRACE(name);
        const auto file = dir.path / name;
        test::WriteFile(file, bytes);
        const auto line = test::MustRun("openssl dgst -md5 -r " + file.string());
        // With -r the command prints the digest first and the file name after it, so the first 32
        // characters are the hex digest.
        EXPECT_EQ(MD5Util::GetMD5ForFile(file), line.substr(0, 32));
    }
}

TEST(MD5UtilTest, UnreadableFileThrows)
{
    test::TempDir dir;
    EXPECT_THROW((void)MD5Util::GetMD5ForFile(dir.path / "absent"), SecurityException);
    // On Linux a folder can be opened for reading and fails only at the first read, so checking
    // the open alone would not catch it.
    EXPECT_THROW((void)MD5Util::GetMD5ForFile(dir.path), SecurityException); // a folder
}

TEST(MD5UtilTest, EqualIgnoreCaseComparesOrdinallyWithoutCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    };
    // The two pairs of symbols sit at the edges of the alphabet: "@" and "`" come just before "A"
    // and "a", and "[" and "{" just after "Z" and "z". They catch a letter range that is off by
    // one as well as a comparison that merely ignores bit 0x20.
    const Case cases[] = {
        {"d41d8cd98f00b204e9800998ecf8427e", "D41D8CD98F00B204E9800998ECF8427E", true},
        {"abc", "abc", true},
        {"", "", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"a", "", false},
        {"[", "{", false}, // differ by 0x20 but are not letters
        {"@", "`", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(MD5Util::EqualIgnoreCase(c.a, c.b), c.equal);
        // Swapping the arguments checks that a shorter text is unequal on either side, as with
        // "abc" and "abcd".
        EXPECT_EQ(MD5Util::EqualIgnoreCase(c.b, c.a), c.equal);
    }
}

} // namespace
} // namespace fw
