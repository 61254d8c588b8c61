/*
 * Checks that a store can be exported to readable text and imported again, and that damaged or
 * foreign text is refused. Read turns a store into a snapshot of decrypted entries plus the names
 * it could not decrypt, ToText and FromText convert the entries to and from the export, and Write
 * puts them into another store. The tests follow that path once from end to end, then break it at
 * the reading and the parsing stage. A checksum over the entries guards the text, so some cases
 * have to recompute it to reach the checks behind it.
 */
#include "framework/security/StoreArchive.hpp"

#include "engine/prefs/Prefs.hpp"
#include "framework/json/Json.hpp"
#include "framework/security/PlayerPrefsAES.hpp"
#include "tests/framework/security/SecurityTestSupport.hpp"

#include <gtest/gtest.h>

namespace fw::test {
namespace {

class StoreArchiveTest : public StoreFixture
{
protected:
    // Leaves seven entries: three plain ones, one of each type, and four encrypted ones stored
    // under hashed names.
    void Fill()
    {
        auto& store = engine::Prefs::Current();
        store.SetInt("HighlightDuplicate", 0);
        store.SetFloat("Daily_Best_Time", 123.25f);
        store.SetString("Kel_CONFIG", "{\"a\":1}");
        PlayerPrefsAES::SetString("Statis_Easy", "{\"CompleteNum\":3}");
        PlayerPrefsAES::SetString("lang", "zht");
        PlayerPrefsAES::SetString("Secret", "hunter2");
        PlayerPrefsAES::SetString("NotKnown", "中文 and \"quotes\"");
    }
};

TEST_F(StoreArchiveTest, TheStoreRoundTripsInTheClearWithoutItsSecrets)
{
    Fill();
    // The second argument lists names to resolve for hashed entries, the third lists names to keep
    // out of the snapshot.
    const auto snapshot = StoreArchive::Read(engine::Prefs::Current(), {"Statis_Easy", "lang"}, {"Secret"});
    EXPECT_TRUE(snapshot.unreadable.empty());
    // Seven entries less Secret. NotKnown stays in although no clear name was supplied for it.
    ASSERT_EQ(snapshot.entries.size(), 6u);
    const std::string text = StoreArchive::ToText(snapshot.entries, 1766640000);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    // Neither the value nor the hashed entry name may appear, so the export does not even show
    // that the entry exists.
    EXPECT_EQ(text.find(PlayerPrefsAES::EntryName("Secret")), std::string::npos);
    EXPECT_NE(text.find("\"key\": \"Statis_Easy\""), std::string::npos) << text;
    EXPECT_NE(text.find("zht"), std::string::npos) << "decrypted";

    std::int64_t exported = 0;
    const auto back = StoreArchive::FromText(text, &exported);
    EXPECT_EQ(back, snapshot.entries);
    EXPECT_EQ(exported, 1766640000);

    // Written into an empty store, the entries read as they did in the first.
    engine::Prefs other(":memory:");
    StoreArchive::Write(other, back);
    // Nothing has to be excluded this time, because Secret was never copied. The same known names
    // are passed so that the entries carry the same clear keys when compared.
    EXPECT_EQ(StoreArchive::Read(other, {"Statis_Easy", "lang"}, {}).entries, snapshot.entries);
    EXPECT_EQ(other.TypeOf("HighlightDuplicate"), engine::PrefsType::Int);
    EXPECT_FLOAT_EQ(other.GetFloat("Daily_Best_Time"), 123.25f);
}

TEST_F(StoreArchiveTest, AnEntryThatCannotBeDecryptedIsLeftOutAndNamed)
{
    Fill();
    engine::Prefs::Current().SetString(PlayerPrefsAES::EntryName("Broken"), "not*base64");
    const auto snapshot = StoreArchive::Read(engine::Prefs::Current(), {}, {});
    // No known names were given, so the entry is reported under its hashed name.
    EXPECT_EQ(snapshot.unreadable, (std::vector<std::string>{PlayerPrefsAES::EntryName("Broken")}));
    // All seven entries from Fill remain, since nothing is excluded. The broken eighth is only in
    // the unreadable list.
    EXPECT_EQ(snapshot.entries.size(), 7u);
}

TEST_F(StoreArchiveTest, DamagedForeignAndNewerFilesAreRefused)
{
    Fill();
    const std::string good = StoreArchive::ToText(StoreArchive::Read(engine::Prefs::Current(), {"lang"}, {}).entries, 1);
    // Changes a good export but leaves its checksum as it was, so a change to the entries must be
    // caught by the checksum.
    auto edited = [&](auto change) {
        auto doc = JObject::Parse(good);
        change(*doc);
        return doc->ToFormatString();
    };
    // Replaces the entries and recomputes the checksum over their compact text. The import then
    // passes the checksum and fails on the entry contents instead.
    auto withEntries = [&](const char* entries) {
        auto list = JArray::Parse(entries);
        auto doc = JObject::Parse(good);
        doc->Set("entries", list);
        doc->Set("checksum", StoreArchive::Sha256(list->ToString()));
        return doc->ToString();
    };
    struct Case
    {
        const char* what;
        std::string text;
        const char* message;
    };
    // Each message is only a fragment of the expected error. Entry numbers count from 1, so with
    // two entries named "a" the second is blamed as "entry 2".
    const Case cases[] = {
        {"empty", "", "empty"},
        {"blank", " \n", "empty"},
        {"cut short", good.substr(0, good.size() / 2), "not JSON"},
        {"an array", "[1,2]", "not a Calm Grid Sudoku export"},
        {"another program's", edited([](JObject& d) { d.Set("format", "other/app"); }), "not a Calm Grid Sudoku export"},
        {"newer", edited([](JObject& d) { d.Set("version", 2); }), "newer version"},
        {"no version", edited([](JObject& d) { d.Remove("version"); }), "no format version"},
        {"no checksum", edited([](JObject& d) { d.Remove("checksum"); }), "incomplete"},
        {"a value changed",
         edited([](JObject& d) { d.Item("entries")->Item(0)->Set("value", "1"); }), "checksum does not match"},
        {"an entry dropped", edited([](JObject& d) { d.Item("entries")->AsArray()->RemoveAt(0); }),
         "checksum does not match"},
        {"a duplicate name",
         withEntries(R"([{"name":"a","kind":"int","value":"1"},{"name":"a","kind":"int","value":"2"}])"), "entry 2"},
        {"a key that is not the entry's",
         withEntries(R"([{"name":"0123456789abcdef0123456789abcdef","key":"lang","kind":"encrypted","value":"x"}])"),
         "entry 1"},
        {"an int that is not one", withEntries(R"([{"name":"a","kind":"int","value":"many"}])"), "entry 1"},
        {"an unknown kind", withEntries(R"([{"name":"a","kind":"blob","value":"1"}])"), "unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)StoreArchive::FromText(c.text);
            // Reached only when no exception was thrown, meaning that bad text was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const ArchiveError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace fw::test
