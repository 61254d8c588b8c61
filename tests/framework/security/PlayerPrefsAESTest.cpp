/*
 * Checks a preferences store in which an entry is named by the MD5 digest of its key and holds the
 * value as AES-encrypted Base64 text. Values are written and read through PlayerPrefsAES, while
 * the fixture looks at the same entries directly through the engine's preferences to see what is
 * really stored. A missing entry, an empty one and text that does not parse all read as the
 * default, but cipher text that cannot be decrypted throws. Tests also replace or remove the key
 * record midway and expect the next call to notice.
 */
#include "framework/security/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/json/JsonCulture.hpp"
#include "framework/security/AESUtil.hpp"
#include "framework/security/Base64.hpp"
#include "framework/security/MD5Util.hpp"
#include "framework/security/SecurityException.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

namespace fw {
namespace {

// Starts each test with the default culture and the committed AES record. The culture and the log
// setting are process-wide, so TearDown puts them back before the base class cleans up.
class PlayerPrefsAESTest : public test::StoreFixture
{
protected:
    void SetUp() override
    {
        test::StoreFixture::SetUp();
        engine::Log::SetStderrEnabled(false);
        // Numbers are written and parsed by the current culture, so one left over from another
        // test would change the stored text.
        JsonCulture::Reset();
        record = test::CommittedRecord("AESKey");
    }
    void TearDown() override
    {
        JsonCulture::Reset();
        engine::Log::SetStderrEnabled(true);
        test::StoreFixture::TearDown();
    }

    // Reads an entry beneath the encrypted store, without decrypting it. The name is computed with
    // MD5Util and not with EntryName, so a change in how entries are named makes the tests fail.
    static std::string Raw(std::string_view key) { return engine::Prefs::Current().GetString(MD5Util::GetMD5(key)); }
    static void SetRaw(std::string_view key, std::string_view raw)
    {
        // Plants any text as the stored form of a key, including cipher text that the store would
        // not write itself.
        engine::Prefs::Current().SetString(MD5Util::GetMD5(key), raw);
    }
    // The plain text an entry holds, decrypted independently of the store.
    std::string Stored(std::string_view key) const { return AESUtil::Decrypt(Raw(key), record.key, record.iv); }

    // A copy of the committed key and IV taken in SetUp. It does not follow WriteRecord, so Stored
    // can decrypt only entries written under the committed record.
    test::KeyText record;
};

TEST_F(PlayerPrefsAESTest, EntryNamesAreDigestsThatHideTheKey)
{
    const std::string keys[] = {"lang", "SavedRandomGame", "DailyGame-2021-3-7", "数独", "Key with spaces"};
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        PlayerPrefsAES::SetString(key, "value");
        const auto name = PlayerPrefsAES::EntryName(key);
        EXPECT_EQ(name.size(), 32u);
        EXPECT_TRUE(std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
        EXPECT_EQ(name, MD5Util::GetMD5(key));
        EXPECT_EQ(name.find(key), std::string::npos);
    }
    const auto stored = engine::Prefs::Current().Keys();
    // One entry for each key and nothing more, so the store keeps no extra entry such as a list of
    // its keys.
    EXPECT_EQ(stored.size(), std::size(keys));
    for (const auto& key : keys) {
        EXPECT_EQ(std::ranges::count(stored, key), 0) << key;
        EXPECT_EQ(std::ranges::count(stored, MD5Util::GetMD5(key)), 1) << key;
    }
    // A fixed digest from the standard vectors ties the name to real MD5, whereas the checks above
    // would still pass if MD5Util itself were wrong.
    EXPECT_EQ(PlayerPrefsAES::EntryName("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(PlayerPrefsAESTest, StringsRoundTripAndAreStoredEncrypted)
{
    const std::string values[] = {"x", "English", "数独 ナンプレ", std::string(5000, 'r'), "line\nbreak\ttab"};
    for (const auto& value : values) {
        SCOPED_TRACE(value.substr(0, 20));
        PlayerPrefsAES::SetString("k", value);
        EXPECT_EQ(PlayerPrefsAES::GetString("k", "default"), value);
        // With nullopt as the default the result stays an optional, which lets a caller tell a
        // missing value from real text.
        EXPECT_EQ(PlayerPrefsAES::GetString("k", std::nullopt), value);
        EXPECT_EQ(Raw("k").find(value), std::string::npos);
        // The same value, key and IV give the same cipher text, so the whole entry can be compared
        // with a direct Encrypt call.
        EXPECT_EQ(Raw("k"), AESUtil::Encrypt(value, record.key, record.iv));
    }
}

TEST_F(PlayerPrefsAESTest, MissingAndEmptyValuesReadAsTheDefault)
{
    EXPECT_EQ(PlayerPrefsAES::GetString("never", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefsAES::GetString("never", std::nullopt), std::nullopt);
    EXPECT_EQ(PlayerPrefsAES::GetInt("never", 7), 7);
    // Empty text encrypts to empty text, so the entry exists and HasKey is true, yet reading it
    // gives the default. A caller cannot get a stored empty string back.
    PlayerPrefsAES::SetString("empty", "");
    EXPECT_TRUE(PlayerPrefsAES::HasKey("empty"));
    EXPECT_EQ(Raw("empty"), "");
    EXPECT_EQ(PlayerPrefsAES::GetString("empty", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefsAES::GetString("empty", std::nullopt), std::nullopt);
    EXPECT_TRUE(PlayerPrefsAES::GetBool("empty", true));
}

TEST_F(PlayerPrefsAESTest, ValuesFillWholeCipherBlocks)
{
    struct Case
    {
        std::string value;
        std::size_t blocks;
    };
    // Blocks are counted in UTF-8 bytes, not characters: five characters of 3 bytes plus "a" make
    // 16 bytes and one block, and one more letter makes 17 and two blocks. The 32-byte value takes
    // two blocks and not three, because full blocks gain no padding.
    const Case cases[] = {
        {"中文字符串a", 1},       // 16 UTF-8 bytes
        {"0123456789abcdef", 1},
        {"中文字符串ab", 2},      // 17
        {"0123456789abcdefg", 2},
        {std::string(32, 'z'), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        PlayerPrefsAES::SetString("blocks", c.value);
        EXPECT_EQ(Base64::Decode(Raw("blocks")).value().size(), 16 * c.blocks);
        EXPECT_EQ(PlayerPrefsAES::GetString("blocks"), c.value);
    }
}

TEST_F(PlayerPrefsAESTest, IntegersRoundTripAsDecimalText)
{
    // The minimum is the hard case for a parser, as its magnitude 2147483648 does not fit in the
    // type before the sign is applied.
    for (std::int32_t value : {-5, 0, 42, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(value);
        PlayerPrefsAES::SetInt("int", value);
        EXPECT_EQ(Stored("int"), std::to_string(value));
        EXPECT_EQ(PlayerPrefsAES::GetInt("int", 0), value);
    }
    // 1616112000123 lies beyond 32 bits, so a detour through the narrower type would show.
    for (std::int64_t value : {std::int64_t{-5}, std::int64_t{1616112000123}, std::numeric_limits<std::int64_t>::min(),
             std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(value);
        PlayerPrefsAES::SetLong("long", value);
        EXPECT_EQ(Stored("long"), std::to_string(value));
        EXPECT_EQ(PlayerPrefsAES::GetLong("long", 0), value);
    }
}

TEST_F(PlayerPrefsAESTest, TextThatIsNoNumberReadsAsTheDefault)
{
    struct Case
    {
        const char* text;
        std::int32_t asInt; // -1 is the default here
    };
    // White space around the number and a leading sign are accepted, but a fraction, an exponent
    // or trailing letters reject the whole text, so "12abc" gives the default and not 12.
    const Case cases[] = {
        {"abc", -1},
        {" 12 ", 12},
        {"+7", 7},
        {"-0", 0},
        {"4.5", -1},
        {"1e3", -1},
        {"12abc", -1},
        {"2147483648", -1}, // one past the range
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefsAES::SetString("n", c.text);
        EXPECT_EQ(PlayerPrefsAES::GetInt("n", -1), c.asInt);
    }
    PlayerPrefsAES::SetString("n", "2147483648");
    // The text that was out of range for GetInt fits in 64 bits, so whether the default applies
    // depends on the type being read.
    EXPECT_EQ(PlayerPrefsAES::GetLong("n", -1), 2147483648);
    PlayerPrefsAES::SetString("n", "abc");
    EXPECT_EQ(PlayerPrefsAES::GetLong("n", -1), -1);
    EXPECT_EQ(PlayerPrefsAES::GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefsAES::GetDouble("n", 2.5), 2.5);
}

TEST_F(PlayerPrefsAESTest, BoolsAreStoredAsWordsAndReadInAnyCase)
{
    PlayerPrefsAES::SetBool("b", true);
    // The word is stored with a capital letter, and since the comparison is on cipher text, "true"
    // would not match.
    EXPECT_EQ(Raw("b"), AESUtil::Encrypt("True", record.key, record.iv));
    EXPECT_TRUE(PlayerPrefsAES::GetBool("b", false));
    PlayerPrefsAES::SetBool("b", false);
    EXPECT_EQ(Stored("b"), "False");
    EXPECT_FALSE(PlayerPrefsAES::GetBool("b", true));

    // Each text is read with both defaults, because one read cannot tell a recognised word from a
    // fallback. "False" gives false both times, while "yes" gives false and then true, simply
    // following the default.
    struct Case
    {
        const char* text;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    const Case cases[] = {
        {"true", true, true},
        {" TRUE ", true, true},
        {"\ttRuE\n", true, true},
        {"False", false, false},
        {" fALSE", false, false},
        {"1", false, true},
        {"yes", false, true},
        {"truee", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PlayerPrefsAES::SetString("b", c.text);
        EXPECT_EQ(PlayerPrefsAES::GetBool("b", false), c.whenDefaultFalse);
        EXPECT_EQ(PlayerPrefsAES::GetBool("b", true), c.whenDefaultTrue);
    }
}

TEST_F(PlayerPrefsAESTest, FloatsUseTheGeneralFormOfTheCurrentCulture)
{
    PlayerPrefsAES::SetFloat("f", 83.5f);
    EXPECT_EQ(Stored("f"), "83.5");
    EXPECT_EQ(PlayerPrefsAES::GetFloat("f"), 83.5f);
    PlayerPrefsAES::SetFloat("f", 0.1f);
    // 0.1f is not exactly 0.1 in binary. The text must be the short form and not the longer digits
    // of the exact value, and must still parse back to the same float.
    EXPECT_EQ(Stored("f"), "0.1");
    EXPECT_EQ(PlayerPrefsAES::GetFloat("f"), 0.1f);
    PlayerPrefsAES::SetDouble("d", 0.1);
    EXPECT_EQ(Stored("d"), "0.1");
    EXPECT_EQ(PlayerPrefsAES::GetDouble("d"), 0.1);
    PlayerPrefsAES::SetDouble("d", -1234.5678);
    EXPECT_EQ(PlayerPrefsAES::GetDouble("d"), -1234.5678);

    // Under a culture with a decimal comma the text follows it, and reads back under it.
    NumberSymbols comma;
    // Both separators change together, so the dot is now the group separator and cannot also serve
    // as the decimal point.
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    // Stays in force until TearDown resets it, so checks added after this point also run with the
    // decimal comma.
    JsonCulture::SetCurrent(comma);
    PlayerPrefsAES::SetFloat("f", 83.5f);
    EXPECT_EQ(Stored("f"), "83,5");
    EXPECT_EQ(PlayerPrefsAES::GetFloat("f"), 83.5f);
}

TEST_F(PlayerPrefsAESTest, DeleteKeyRemovesTheEntry)
{
    PlayerPrefsAES::SetInt("gone", 1);
    PlayerPrefsAES::SetInt("kept", 2);
    EXPECT_TRUE(PlayerPrefsAES::HasKey("gone"));
    PlayerPrefsAES::DeleteKey("gone");
    EXPECT_FALSE(PlayerPrefsAES::HasKey("gone"));
    // Looks beneath the store to confirm that the entry itself is gone and is not merely reported
    // as missing.
    EXPECT_FALSE(engine::Prefs::Current().HasKey(MD5Util::GetMD5("gone")));
    EXPECT_EQ(PlayerPrefsAES::GetInt("gone", -1), -1);
    EXPECT_EQ(PlayerPrefsAES::GetInt("kept", -1), 2);
    PlayerPrefsAES::DeleteKey("never-written"); // no error
    EXPECT_FALSE(PlayerPrefsAES::HasKey("never-written"));
}

TEST_F(PlayerPrefsAESTest, UndecryptableValuesRaiseAndStayAsTheyAre)
{
    tests::ExpectLogError claim("cannot be read: AES cipher text");
    const auto twoBlocks = AESUtil::Encrypt("seventeen bytes!!", record.key, record.iv);
    // The line break shows where the limit lies: an entry with no text reads as the default, but
    // one with text that decodes to no bytes is damage and throws. The last two are proper cipher
    // text whose plaintext is empty once the zeros are stripped.
    const std::string hostile[] = {
        "not Base64 at all!",
        "QUJD",                                                        // 3 bytes
        twoBlocks.substr(0, 40),                                       // a block cut short
        "\n",                                                          // no bytes at all
        AESUtil::Encrypt(std::string(16, '\0'), record.key, record.iv), // zero bytes only
        AESUtil::Encrypt(std::string(48, '\0'), record.key, record.iv),
    };
    for (const auto& raw : hostile) {
        SCOPED_TRACE(raw);
        SetRaw("SavedRandomGame", raw);
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check below.
        engine::LogCapture log;
        // The default must not stand in for an unreadable entry, or a caller would take it for a
        // missing one and might save over it.
        EXPECT_THROW((void)PlayerPrefsAES::GetString("SavedRandomGame", "default"), SecurityException);
        EXPECT_THROW((void)PlayerPrefsAES::GetString("SavedRandomGame", std::nullopt), SecurityException);
        EXPECT_THROW((void)PlayerPrefsAES::GetInt("SavedRandomGame", 1), SecurityException);
        EXPECT_THROW((void)PlayerPrefsAES::GetBool("SavedRandomGame", true), SecurityException);
        // The log names the entry by its digest, which is the name it has in the preferences.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, MD5Util::GetMD5("SavedRandomGame")));
        EXPECT_TRUE(PlayerPrefsAES::HasKey("SavedRandomGame"));
        // A failed read must neither delete nor rewrite the entry, even after four attempts
        // through different getters.
        EXPECT_EQ(Raw("SavedRandomGame"), raw);
    }
}

TEST_F(PlayerPrefsAESTest, MissingKeyRecordFailsReadsAndWrites)
{
    PlayerPrefsAES::SetString("lang", "English");
    RemoveRecord("AESKey");
    // Raw does no decryption, so the entry can still be read while the record is gone.
    const auto before = Raw("lang");
    EXPECT_THROW(PlayerPrefsAES::SetString("lang", "Chinese"), SecurityException);
    EXPECT_THROW(PlayerPrefsAES::SetInt("other", 1), SecurityException);
    EXPECT_THROW((void)PlayerPrefsAES::GetString("lang", "x"), SecurityException);
    EXPECT_THROW((void)PlayerPrefsAES::GetBool("lang", true), SecurityException);
    // Encryption has to fail before anything is stored: the old value stays whole, and the check
    // after this one makes sure that no entry was created for the new key.
    EXPECT_EQ(Raw("lang"), before);
    EXPECT_FALSE(PlayerPrefsAES::HasKey("other"));

    UseCommittedKeys();
    // With the record back, the value written at the start decrypts again, so the failed calls did
    // no lasting harm.
    EXPECT_EQ(PlayerPrefsAES::GetString("lang"), "English");
}

TEST_F(PlayerPrefsAESTest, AReplacedKeyRecordTakesEffectAtOnce)
{
    WriteRecord("AESKey", test::RecordJson("replaced-key-16b", "replaced-iv-16by"));
    PlayerPrefsAES::SetString("k", "value");
    // The replacement key and IV are spelled out because the fixture's own copy still holds the
    // committed pair.
    EXPECT_EQ(Raw("k"), AESUtil::Encrypt("value", "replaced-key-16b", "replaced-iv-16by"));
    EXPECT_EQ(PlayerPrefsAES::GetString("k"), "value");
}

TEST_F(PlayerPrefsAESTest, EntriesDecryptWithTheOpensslCommandAndTheCommittedRecord)
{
    if (!test::HaveOpenSslCommand()) {
        GTEST_SKIP() << "no openssl command";
    }
    std::string game = "{\"difficulty\":1,\"index\":4711,\"timeSpend\":\"83.51234\",\"blocks\":[";
    // Builds a saved game with 81 cells to get a long, realistic value. The answers run from 1 to
    // 9 and start again, so i = 8 gives 9 and i = 9 gives 1, and the first cell has no comma
    // before it.
    for (int i = 0; i < 81; ++i) {
        game += std::string(i ? "," : "") + "{\"answer\":" + std::to_string(i % 9 + 1)
            + ",\"trap\":false,\"userAnswer\":0,\"hintNum\":[true,false,false,false,false,false,false,false,false]}";
    }
    game += "],\"saveTime\":1616112000}";
    const std::string values[] = {game, "True", "数独", "0123456789abcdef"};
    const std::string keyArgs = " -K " + test::Hex(record.key) + " -iv " + test::Hex(record.iv);
    for (const auto& value : values) {
        SCOPED_TRACE(value.substr(0, 20));
        PlayerPrefsAES::SetString("SavedRandomGame", value);
        const auto file = temp.path / "entry.txt";
        // The entry goes to the command exactly as stored, which shows that it is plain Base64
        // cipher text with no prefix or wrapper.
        test::WriteFile(file, engine::Prefs::Current().GetString(MD5Util::GetMD5("SavedRandomGame")));
        // Zero padding is not the kind the command removes, so -nopad keeps it from rejecting the
        // last block and leaves the zeros in the output.
        auto plain = test::MustRun("openssl enc -d -aes-128-cbc -nopad -a -A" + keyArgs + " -in " + file.string());
        // Strips the zeros that the command left: "True" comes back with 12 of them, while the
        // 16-byte value has none.
        while (!plain.empty() && plain.back() == '\0') {
            plain.pop_back();
        }
        EXPECT_EQ(plain, value);
    }
}

} // namespace
} // namespace fw
