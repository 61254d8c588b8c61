/*
 * Checks AES-CBC encryption with zero padding and Base64 text, first against the openssl command
 * and then against rules of its own. The tests share one key for each AES size, one IV and a set
 * of plaintexts whose lengths lie around the 16-byte block. Bad keys, bad IVs and damaged cipher
 * text must raise SecurityException, while empty text passes through as empty text in both
 * directions. The comparison with the command is skipped where the command is not installed.
 */
#include "framework/security/AESUtil.hpp"

#include "framework/security/Base64.hpp"
#include "framework/security/SecurityException.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

using test::Bytes;
using test::Text;

// Development values of this test only; the game's own come from the key record.
constexpr std::string_view Key128 = "0123456789abcdef";
constexpr std::string_view Key192 = "0123456789abcdefGHIJKLMN";
constexpr std::string_view Key256 = "0123456789abcdefGHIJKLMNopqrstuv";
constexpr std::string_view Iv = "fedcba9876543210";

std::string ZeroPadded(std::string text)
{
    // Rounds the length up to a multiple of 16: 17 becomes (17 + 15) / 16 * 16 = 32, while 16
    // stays 16 and 0 stays 0, so whole blocks gain nothing.
    text.resize((text.size() + 15) / 16 * 16, '\0');
    return text;
}

const std::vector<std::string>& Plaintexts()
{
    // The second to fourth texts have 15, 16 and 17 bytes, one on each side of the block size and
    // one exactly on it. None ends in a zero byte, because such a text would not come back
    // unchanged.
    static const std::vector<std::string> texts = {
        "a",
        "fifteen bytes!!",
        "sixteen bytes!!!",
        "seventeen bytes!!",
        "数独 — ナンプレ — 스도쿠",
        std::string(1000, 'x') + "end",
    };
    return texts;
}

TEST(AESUtilTest, MatchesTheOpensslCommandForEveryKeySize)
{
    if (!test::HaveOpenSslCommand()) {
        GTEST_SKIP() << "no openssl command";
    }
    test::TempDir dir;
    const auto file = dir.path / "plain";
    for (const auto& [cipher, key] : {std::pair{"aes-128-cbc", Key128}, std::pair{"aes-192-cbc", Key192},
             std::pair{"aes-256-cbc", Key256}}) {
        for (const auto& text : Plaintexts()) {
            SCOPED_TRACE(std::string(cipher) + ": " + text.substr(0, 20));
            // With -nopad the command accepts only whole blocks, so the zero padding that Encrypt
            // adds by itself has to be in the file already.
            test::WriteFile(file, ZeroPadded(text));
            const auto expected = test::MustRun(std::string("openssl enc -") + cipher + " -nopad -a -A -K "
                + test::Hex(key) + " -iv " + test::Hex(Iv) + " -in " + file.string());
            const auto encrypted = AESUtil::Encrypt(text, key, Iv);
            EXPECT_EQ(encrypted, test::Chomp(expected));
            EXPECT_EQ(AESUtil::Decrypt(encrypted, key, Iv), text);
        }
    }
}

TEST(AESUtilTest, ZeroPaddingFillsWholeBlocks)
{
    struct Case
    {
        std::size_t plainBytes;
        std::size_t cipherBytes;
    };
    // A length that is already a multiple of 16 gets no extra block: 16 bytes stay 16, but 17 grow
    // to 32.
    for (const auto& c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}, Case{32, 32}, Case{33, 48}}) {
        SCOPED_TRACE(c.plainBytes);
        const auto encrypted = AESUtil::Encrypt(std::string(c.plainBytes, 'p'), Key128, Iv);
        EXPECT_EQ(Base64::Decode(encrypted).value().size(), c.cipherBytes);
    }
    EXPECT_EQ(AESUtil::Encrypt("", Key128, Iv), "");
    EXPECT_EQ(AESUtil::Decrypt("", Key128, Iv), "");
}

TEST(AESUtilTest, TrailingZeroBytesDoNotSurviveARoundTrip)
{
    // The explicit length keeps the embedded zeros, which a plain literal would cut at the first
    // one. Decrypt cannot tell trailing zeros from padding, so 12 bytes come back as 10, while the
    // zero after "keep" survives because data follows it.
    const std::string text("keep\0inner\0\0", 12);
    EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt(text, Key128, Iv), Key128, Iv), std::string("keep\0inner", 10));
}

TEST(AESUtilTest, ByteFormsCarryTheBase64Text)
{
    for (const auto& text : Plaintexts()) {
        SCOPED_TRACE(text.substr(0, 20));
        // The byte form returns the characters of the Base64 text, not raw cipher bytes. The
        // temporary vector behind the span lives until the end of this statement, so the span must
        // not be stored in a variable.
        const auto encrypted = AESUtil::Encrypt(std::span<const std::uint8_t>(Bytes(text)), Key128, Iv);
        EXPECT_EQ(Text(encrypted), AESUtil::Encrypt(text, Key128, Iv));
        EXPECT_EQ(Text(AESUtil::Decrypt(std::span<const std::uint8_t>(encrypted), Key128, Iv)), text);
    }
}

TEST(AESUtilTest, UnusableKeyMaterialThrows)
{
    struct Case
    {
        std::string_view key;
        std::string_view iv;
    };
    // The keys have 5, 17 and 0 bytes, and the IVs that follow have 5 and 17 beside a valid key,
    // so each case has a single wrong part.
    for (const auto& c : {Case{"short", Iv}, Case{"0123456789abcdef0", Iv}, Case{"", Iv}, Case{Key128, "short"},
             Case{Key128, "0123456789abcdef0"}}) {
        SCOPED_TRACE(std::to_string(c.key.size()) + "/" + std::to_string(c.iv.size()));
        EXPECT_THROW((void)AESUtil::Encrypt("text", c.key, c.iv), SecurityException);
        // This cipher text is well-formed Base64 for one whole block, so the exception has to come
        // from the key or the IV.
        EXPECT_THROW((void)AESUtil::Decrypt("AAAAAAAAAAAAAAAAAAAAAA==", c.key, c.iv), SecurityException);
    }
}

TEST(AESUtilTest, DamagedCipherTextThrows)
{
    const auto good = AESUtil::Encrypt("seventeen bytes!!", Key128, Iv); // two blocks, 44 characters
    // The entries fail at different stages: Base64 decoding, the whole-block check, or a result
    // that is empty once the zeros are stripped. White space and encrypted zeros must throw even
    // though a truly empty string decrypts to an empty string.
    const std::string hostile[] = {
        "not Base64 at all!",
        good.substr(0, 40),                                     // 30 bytes: a block cut short
        "QUJD",                                                 // 3 bytes
        "====",
        " ",                                                    // white space only: no bytes at all
        AESUtil::Encrypt(std::string(16, '\0'), Key128, Iv),    // decrypts to zero bytes only
        AESUtil::Encrypt(std::string(40, '\0'), Key128, Iv),
    };
    for (const auto& text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)AESUtil::Decrypt(text, Key128, Iv), SecurityException);
    }
}

} // namespace
} // namespace fw
