/*
 * Checks DES-CBC encryption to Base64 text against the openssl command, with a fixed key and with
 * the key taken from the "DESKey" record. The padding here adds a whole block when the text
 * already fills its blocks, so empty text still encrypts to one block and an empty cipher text is
 * an error. The tests with explicit keys need no fixture, while those of the Default methods run
 * on the store fixture, which lets them replace or remove the record. A missing legacy provider is
 * tested in a process of its own.
 */
#include "framework/security/DESUtil.hpp"

#include "framework/security/SecurityException.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"

#include <cstdlib>
#include <gtest/gtest.h>

namespace fw {
namespace {

using test::Bytes;
using test::Text;

// Key and IV are both exactly 8 bytes, the one size that DES in CBC mode takes.
constexpr std::string_view Key = "k3y-8chr";
constexpr std::string_view Iv = "iv-8char";

// OpenSSL keeps single DES in its legacy provider, and naming a provider turns off the implicit
// loading of the default one, so both are named. The options -a -A give Base64 on a single line.
const std::string DesCommand = "openssl enc -des-cbc -provider legacy -provider default -a -A";

const std::vector<std::string>& Plaintexts()
{
    // The empty text and the one of exactly 8 bytes are the edge cases of the padding, as each of
    // them gains a full block of 8.
    static const std::vector<std::string> texts = {
        "",
        "a",
        "8 bytes!",
        "{\"AdInterval\": 30, \"Channel\": \"desktop\"}",
        "配置 — 設定",
        std::string(3000, 'c'),
    };
    return texts;
}

TEST(DESUtilTest, MatchesTheOpensslCommand)
{
    if (!test::HaveOpenSslCommand()) {
        GTEST_SKIP() << "no openssl command";
    }
    test::TempDir dir;
    const auto file = dir.path / "plain";
    for (const auto& text : Plaintexts()) {
        SCOPED_TRACE(text.substr(0, 20));
        test::WriteFile(file, text);
        const auto expected = test::MustRun(
            DesCommand + " -K " + test::Hex(Key) + " -iv " + test::Hex(Iv) + " -in " + file.string());
        const auto encrypted = DESUtil::Encrypt(text, Key, Iv);
        EXPECT_EQ(encrypted, test::Chomp(expected));
        EXPECT_EQ(DESUtil::Decrypt(encrypted, Key, Iv), text);
    }
}

TEST(DESUtilTest, ByteFormsCarryTheBase64Text)
{
    for (const auto& text : Plaintexts()) {
        SCOPED_TRACE(text.substr(0, 20));
        const auto encrypted = DESUtil::Encrypt(std::span<const std::uint8_t>(Bytes(text)), Key, Iv);
        // The bytes returned are the Base64 characters, so the byte form of Decrypt expects Base64
        // as well and not raw blocks.
        EXPECT_EQ(Text(encrypted), DESUtil::Encrypt(text, Key, Iv));
        EXPECT_EQ(Text(DESUtil::Decrypt(std::span<const std::uint8_t>(encrypted), Key, Iv)), text);
    }
}

TEST(DESUtilTest, DecryptAcceptsATrailingLineBreak)
{
    // A configuration file saved by an editor ends with one.
    EXPECT_EQ(DESUtil::Decrypt(DESUtil::Encrypt("value", Key, Iv) + "\n", Key, Iv), "value");
}

TEST(DESUtilTest, UnusableKeyMaterialThrows)
{
    struct Case
    {
        std::string_view key;
        std::string_view iv;
    };
    // The last key has the right size of 8 bytes but holds a two-byte UTF-8 character, so it must
    // be refused for its content and not for its length.
    for (const auto& c : {Case{"7-bytes", Iv}, Case{"9-bytes!!", Iv}, Case{Key, "short"}, Case{"k\xC3\xA9y-8ch", Iv}}) {
        SCOPED_TRACE(std::string(c.key) + "/" + std::string(c.iv));
        EXPECT_THROW((void)DESUtil::Encrypt("text", c.key, c.iv), SecurityException);
    }
}

TEST(DESUtilTest, DamagedCipherTextThrows)
{
    const auto good = DESUtil::Encrypt("sixteen bytes!!!", Key, Iv); // 24 bytes with the padding block
    // Padding leaves at least one block in any real cipher text, which is why the empty string is
    // damage here. The 24 bytes make 32 characters, so cutting at 20 leaves 15 bytes. The
    // wrong-key case rests on these exact values, since another key or text may by chance decrypt
    // to valid padding.
    const std::string hostile[] = {
        "",
        "not Base64 at all!",
        "QUJD",                                   // 3 bytes, not a block
        good.substr(0, 20),                       // 15 bytes
        DESUtil::Encrypt("sixteen bytes!!!", "otherkey", Iv), // the padding does not check out
    };
    for (const auto& text : hostile) {
        SCOPED_TRACE(text);
        EXPECT_THROW((void)DESUtil::Decrypt(text, Key, Iv), SecurityException);
    }
}

// Runs in a fresh process (the provider is loaded once per process) whose OpenSSL finds no
// provider modules, as on a system without the legacy module installed.
TEST(DESUtilDeathTest, WithoutTheLegacyProviderDesFailsWithAClearError)
{
    // This style starts the test program again for the child, so a provider that earlier tests
    // loaded is not inherited, as it would be after a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("OPENSSL_MODULES", "/nonexistent-openssl-modules", 1);
            try {
                (void)DESUtil::Encrypt("text", Key, Iv);
            } catch (const SecurityException& error) {
                const std::string message = error.what();
                // The exit code tells the outcomes apart: 0 for the expected message, 2 for a
                // SecurityException with another message, and 1 if Encrypt returned normally. Only
                // 0 passes.
                std::exit(message.find("legacy provider") != std::string::npos ? 0 : 2);
            }
            std::exit(1);
        },
        testing::ExitedWithCode(0), "");
}

// Adds the store fixture with its temporary folder and key records, which the Default methods need
// because they take no key argument.
class DESUtilDefaultTest : public test::StoreFixture
{
};

TEST_F(DESUtilDefaultTest, ConfigurationFileRoundTripsWithTheOpensslCommand)
{
    if (!test::HaveOpenSslCommand()) {
        GTEST_SKIP() << "no openssl command";
    }
    // The command gets the same key and IV that the Default methods load, so both sides work from
    // one record.
    const auto record = test::CommittedRecord("DESKey");
    const std::string keyArgs = " -K " + test::Hex(record.key) + " -iv " + test::Hex(record.iv);
    const std::string config = "{\n\t\"Channel\": \"desktop\",\n\t\"AdInterval\": 30,\n\t\"Name\": \"数独\"\n}";

    // Ours to theirs: the file the maintainer command writes decrypts with the command line tool.
    const auto ours = temp.path / "ours.txt";
    test::WriteFile(ours, DESUtil::DefaultEncrypt(config));
    EXPECT_EQ(test::MustRun(DesCommand + " -d" + keyArgs + " -in " + ours.string()), config);

    // Theirs to ours: a file made with the command line tool (line break at the end) reads back.
    const auto plain = temp.path / "plain.json";
    const auto theirs = temp.path / "theirs.txt";
    test::WriteFile(plain, config);
    test::MustRun(DesCommand + keyArgs + " -in " + plain.string() + " -out " + theirs.string());
    EXPECT_EQ(DESUtil::DefaultDecrypt(test::ReadFile(theirs)), config);
}

TEST_F(DESUtilDefaultTest, MissingOrBrokenKeyRecordThrows)
{
    RemoveRecord("DESKey");
    EXPECT_THROW((void)DESUtil::DefaultEncrypt("x"), SecurityException);
    // This record is valid JSON with a good IV, but its key has 10 bytes, so the failure comes
    // from the size check and not from reading the record.
    WriteRecord("DESKey", test::RecordJson("toolongkey", "iv-8char"));
    EXPECT_THROW((void)DESUtil::DefaultEncrypt("x"), SecurityException);
}

} // namespace
} // namespace fw
