/*
 * Checks how cipher keys are loaded from named records in the key store. The committed records
 * must fit AES-128 and DES, a changed record must show on the next load, and an unusable one must
 * raise an error that names the record without quoting its content. The tests swap records through
 * the store fixture and read them back through AESKey, DESKey or KeyRecord itself.
 */
#include "framework/security/KeyRecord.hpp"

#include "framework/security/AESKey.hpp"
#include "framework/security/DESKey.hpp"
#include "framework/security/SecurityException.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

class KeyRecordTest : public test::StoreFixture
{
};

TEST_F(KeyRecordTest, CommittedRecordsHaveTheSizesTheCiphersNeed)
{
    const auto aes = AESKey::Load();
    EXPECT_EQ(aes.key.size(), 16u);
    EXPECT_EQ(aes.iv.size(), 16u);
    const auto des = DESKey::Load();
    EXPECT_EQ(des.key.size(), 8u);
    EXPECT_EQ(des.iv.size(), 8u);
    for (const auto& text : {aes.key, aes.iv, des.key, des.iv}) {
        for (char c : text) {
            // Allows 0x21 to 0x7E, which leaves out the space and the delete character. Bytes from
            // 0x80 up fail whether char is signed or not.
            EXPECT_TRUE(c > 0x20 && c < 0x7F) << "key material must be printable ASCII";
        }
    }
}

TEST_F(KeyRecordTest, IsReadAfreshOnEveryLoad)
{
    WriteRecord("AESKey", test::RecordJson("first-key-16byte", "first-iv-16bytes"));
    EXPECT_EQ(AESKey::Load().key, "first-key-16byte");
    WriteRecord("AESKey", test::RecordJson("other-key-16byte", "other-iv-16bytes"));
    // A loader that cached the first record would still return "first-key-16byte" here.
    EXPECT_EQ(AESKey::Load().key, "other-key-16byte");
    EXPECT_EQ(AESKey::Load().iv, "other-iv-16bytes");
}

TEST_F(KeyRecordTest, UnusableRecordsThrowWithoutShowingTheirContent)
{
    const std::string secret = "SECRETSECRET1234";
    // Every entry except the empty one contains the secret, so an error message that quoted the
    // text it failed to parse would be caught below.
    const std::string hostile[] = {
        "",
        "{\"key\": \"" + secret + "\", \"iv\": ",        // cut short
        "[\"" + secret + "\"]",                          // not an object
        "{\"key\": \"" + secret + "\"}",                 // no iv
        "{\"key\": 1234567890123456, \"iv\": \"" + secret + "\"}", // key not text
        "{\"key\": \"" + secret + "\", \"iv\": null}",
        "\x01\x02" + secret,
    };
    for (const auto& json : hostile) {
        SCOPED_TRACE(json);
        WriteRecord("AESKey", json);
        try {
            (void)KeyRecord::Load("AESKey");
            // Reached only when Load returns normally. It records the failure and lets the
            // remaining records run.
            ADD_FAILURE() << "no error";
        } catch (const SecurityException& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("AESKey"), std::string::npos) << message;
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
    RemoveRecord("AESKey");
    EXPECT_THROW((void)KeyRecord::Load("AESKey"), SecurityException);
}

} // namespace
} // namespace fw
