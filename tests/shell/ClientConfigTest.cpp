/*
 * Checks how ClientConfig arrives at its values. Load takes a few base values from a file, plain
 * or DES-encrypted. After that, three JSON layers can override fields, with third above server and
 * server above native; each update merges into its layer, works the fields out again and raises
 * OnChange. Two things stay out of the layers' reach: the quick-finish switch, which comes from
 * the build, and the back-end addresses, which come from the Addresses callback.
 */
#include "shell/ClientConfig.hpp"

#include "framework/json/JArray.hpp"
#include "framework/json/JObject.hpp"
#include "framework/security/DESUtil.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

// Keeps the JSON literals in the tests short.
fw::JObjectPtr J(std::string_view text)
{
    return fw::JObject::Parse(text);
}

class ClientConfigTest : public tests::GameFixture
{
};

TEST_F(ClientConfigTest, HigherLayersWin)
{
    struct Case
    {
        const char* name;
        const char* native;
        const char* server;
        const char* third;
        int expected;
    };
    // A null counts as absent, so the search goes on to the next layer: native 5, third null gives
    // 5. The initial value is 3; it stays when no layer has the key and also when the value found
    // is no number, as with "many".
    const Case cases[] = {
        {"third over native", R"({"canShowInterAfterGame": 5})", "{}", R"({"canShowInterAfterGame": 2})", 2},
        {"native alone", R"({"canShowInterAfterGame": 5})", "{}", "{}", 5},
        {"server over native", R"({"canShowInterAfterGame": 5})", R"({"canShowInterAfterGame": 4})", "{}", 4},
        {"third over server", "{}", R"({"canShowInterAfterGame": 4})", R"({"canShowInterAfterGame": 1})", 1},
        {"null in third falls through", R"({"canShowInterAfterGame": 5})", "{}", R"({"canShowInterAfterGame": null})", 5},
        {"no layer keeps the initial value", "{}", "{}", "{}", 3},
        {"unconvertible keeps the value", R"({"canShowInterAfterGame": "many"})", "{}", "{}", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClientConfig config;
        config.UpdateNativeConfig(J(c.native));
        config.UpdateServerConfig(J(c.server));
        config.UpdateThirdConfig(J(c.third));
        EXPECT_EQ(config.canShowInterAfterGame, c.expected);
    }
}

TEST_F(ClientConfigTest, QuickFinishComesFromTheBuildNeverFromALayer)
{
    ClientConfig config;
    config.UpdateNativeConfig(J(R"({"quickFinishGame": true})"));
    config.UpdateServerConfig(J(R"({"quickFinishGame": true})"));
    config.UpdateThirdConfig(J(R"({"quickFinishGame": true})"));
    // Every layer says true, so this tells the sources apart in a build where the constant is
    // false.
    EXPECT_EQ(config.quickFinishGame, ClientConfig::QuickFinishBuild);
}

TEST_F(ClientConfigTest, UpdateConvertsEachFieldOnItsOwn)
{
    ClientConfig config;
    // Text is converted where it can be: "0.5" becomes 0.5 and "True" becomes true. Keys need not
    // equal field names either, as share_url fills ShareURL.
    config.UpdateNativeConfig(J(R"({"SupportSNS": true, "share_url": "https://s", "TypeName": "base",
        "firstEnterGameInterProbability": 0.25, "secondEnterGameInterProbability": "0.5", "UseTavo": "True",
        "AdHideTime": [1, 2], "SupportFeedback": [], "is_open_main_package_age": false})"));
    EXPECT_TRUE(config.SupportSNS);
    EXPECT_EQ(config.ShareURL, "https://s");
    EXPECT_EQ(config.TypeName, "base");
    EXPECT_FLOAT_EQ(config.firstEnterGameInterProbability, 0.25f);
    EXPECT_FLOAT_EQ(config.secondEnterGameInterProbability, 0.5f);
    EXPECT_TRUE(config.UseTavo);
    ASSERT_TRUE(config.AdHideTime);
    EXPECT_EQ(config.AdHideTime->Count(), 2);
    EXPECT_TRUE(config.SupportFeedback) << "an array is no boolean: the field keeps its value";
    EXPECT_FALSE(config.is_open_main_package_age);
    EXPECT_FALSE(config.CheckUpdateURL) << "no back-end addresses until the analytics side gives them";
    config.Addresses = [] { return ClientConfig::BackendAddresses{"https://u/check", "https://u/feedback"}; };
    // The callback is consulted during an update, so setting it alone would not fill the
    // addresses. The layer's own address is there to lose.
    config.UpdateThirdConfig(J(R"({"CheckUpdateURL": "https://elsewhere"})"));
    EXPECT_EQ(config.CheckUpdateURL, "https://u/check") << "the back-end's addresses, whatever the layers say";
    EXPECT_EQ(config.FeedbackURL, "https://u/feedback");

    // A third-layer update keeps the array (still in the native layer); a new config without
    // it anywhere sets it to none.
    config.UpdateThirdConfig(J(R"({"SupportSNS": false})"));
    EXPECT_FALSE(config.SupportSNS);
    EXPECT_TRUE(config.AdHideTime);
    ClientConfig fresh;
    fresh.AdHideTime = fw::JArray::New();
    fresh.UpdateThirdConfig(J(R"({"x": 1})"));
    // Arrays differ from plain values here: canShowInterAfterGame keeps its value when no layer
    // has the key, while AdHideTime is cleared.
    EXPECT_EQ(fresh.AdHideTime, nullptr);
}

TEST_F(ClientConfigTest, LayersMergeAndOnChangeFollowsEveryUpdate)
{
    ClientConfig config;
    int changes = 0;
    config.OnChange = [&] { ++changes; };
    config.UpdateNativeConfig(J(R"({"a": {"x": 1}, "TavoAppID": "one"})"));
    // The merge goes into nested objects: "a" is not replaced, so x from the first update remains
    // beside y.
    config.UpdateNativeConfig(J(R"({"a": {"y": 2}})"));
    EXPECT_EQ(config.NativeConfig->Get("a.x")->OptInt(0), 1) << "layers only grow";
    EXPECT_EQ(config.NativeConfig->Get("a.y")->OptInt(0), 2);
    EXPECT_EQ(config.TavoAppID, "one");
    config.UpdateServerConfig(nullptr);
    // Two native updates and one server update with a null object make three.
    EXPECT_EQ(changes, 3) << "raised also when no object was given";
    // A missing key gives a none token rather than a null pointer, so the result can be used
    // without a check.
    EXPECT_TRUE(config["missing"]->IsNone());
}

TEST_F(ClientConfigTest, ToJsonOfAFreshConfiguration)
{
    ClientConfig config;
    // Compared as text, so the order of the keys is fixed as well. Version and VersionCode are not
    // part of it.
    EXPECT_EQ(config.ToJson()->ToString(), R"({"TVMode":false,"Log":false,"ShowFPS":false,"KelGameAppID":""})");
}

TEST_F(ClientConfigTest, LoadsTheCommittedDevelopmentFile)
{
    // No resource is written first, so this reads the file that comes with the project. Changing
    // that file's values means changing the expectations here.
    auto config = ClientConfig::Load();
    EXPECT_EQ(config->Version.value_or(""), "1.0.0");
    EXPECT_EQ(config->VersionCode, 10000);
    EXPECT_FALSE(config->TVMode);
    EXPECT_EQ(config->KelGameAppID, "calmgrid-sudoku-dev");
    EXPECT_TRUE(config->NativeConfig->Count() == 0) << "the file is no layer";
}

TEST_F(ClientConfigTest, DesFileRoundTrip)
{
    const std::string plain = R"({"Version": "2.1", "VersionCode": 20100, "TVMode": true, "Log": true,
        "ShowFPS": true, "KelGameAppID": "app", "SupportSNS": true})";
    // The line break after the encrypted text imitates a file saved by an editor; Load has to cope
    // with it.
    WriteResource("ClientConfig.txt", fw::DESUtil::DefaultEncrypt(plain) + "\n");
    auto config = ClientConfig::Load();
    EXPECT_EQ(config->Version.value_or(""), "2.1");
    EXPECT_EQ(config->VersionCode, 20100);
    EXPECT_TRUE(config->TVMode);
    EXPECT_TRUE(config->Log);
    EXPECT_TRUE(config->ShowFPS);
    EXPECT_EQ(config->KelGameAppID, "app");
    EXPECT_FALSE(config->SupportSNS) << "only the base values come from the file";
}

TEST_F(ClientConfigTest, DamagedOrMissingFilesGiveTheBaseValues)
{
    // Declared ahead of the loop so it is in place when the damaged files log their error.
    tests::ExpectLogError claim("ClientConfig: cannot decrypt the configuration file");
    const std::string good = fw::DESUtil::DefaultEncrypt(R"({"VersionCode": 5})");
    // The cases fail at different stages: some cannot be decrypted, while "VersionCode=5" and "[1,
    // 2]" decrypt well but hold no JSON object. The outcome must be the same base values for each.
    const std::pair<const char*, std::string> cases[] = {
        {"not base64", "%%%% not base64 %%%%"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not json inside", fw::DESUtil::DefaultEncrypt("VersionCode=5")},
        {"an array inside", fw::DESUtil::DefaultEncrypt("[1, 2]")},
        {"wrong key", fw::DESUtil::Encrypt(R"({"VersionCode": 5})", "12345678", "87654321")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        WriteResource("ClientConfig.txt", text);
        auto config = ClientConfig::Load();
        EXPECT_EQ(config->VersionCode, 0);
        // The fallback "x" tells the two empty states apart: Version must hold an empty string,
        // not be without a value.
        EXPECT_EQ(config->Version.value_or("x"), "");
        EXPECT_EQ(config->KelGameAppID, "");
    }
    // Started after the damaged cases, so it catches only what the missing file logs, which is a
    // warning and not an error.
    engine::LogCapture log;
    std::filesystem::remove(resources / "ClientConfig.txt");
    auto config = ClientConfig::Load();
    EXPECT_EQ(config->VersionCode, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ClientConfig"));
}

} // namespace
} // namespace game
