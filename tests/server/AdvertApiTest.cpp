/*
 * Covers fetching an advert, downloading its picture and claiming its reward, each over HTTP
 * against adverts put straight into the store. A claim belongs to an app and a device, and a later
 * fetch by the same pair reports it as rewarded. Refusals arrive in the JSON envelope with code 0
 * and a message, while the picture route uses plain HTTP statuses.
 */
#include "tests/server/ServerFixture.hpp"

namespace server_test {
namespace {

using AdvertApiTest = ServerFixture;

// The eight bytes of the PNG signature come first; the hex escape ends at P, which is no hex
// digit.
const std::string Png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture bytes";

TEST_F(AdvertApiTest, FetchClaimOnceAndThePicture)
{
    const httplib::Params who{{"app_id", "app"}, {"udid", "dev"}};
    auto none = Body(Form("/api/Adv/get_adv", who));
    EXPECT_EQ(none->Item("code")->OptInt(-1), 0);
    EXPECT_EQ(none->Item("msg")->OptString(), "暂无广告");

    // This advert is aimed at another app and must be passed over, although it was added first.
    backend->Data().AddAdvert({0, 2, "https://example.org/other-app", "someone-else", "image/png", Png});
    std::int64_t id = backend->Data().AddAdvert({0, 1, "https://example.org/app", "", "image/png", Png});
    auto fetched = Body(Form("/api/Adv/get_adv", who));
    ASSERT_EQ(fetched->Item("code")->OptInt(-1), 1);
    auto advert = fetched->Item("data");
    EXPECT_EQ(advert->Item("id")->OptLong(0), id);
    EXPECT_EQ(advert->Item("type")->OptInt(0), 1);
    EXPECT_EQ(advert->Item("url")->OptString(), "https://example.org/app");
    EXPECT_FALSE(advert->Item("rewarded")->OptBool(true));
    std::string img = advert->Item("img")->OptString();
    std::string prefix = "http://127.0.0.1:" + std::to_string(backend->Port());
    // rfind from position 0 is a test for the start of the string. The prefix is then cut off
    // because the client wants only the path.
    ASSERT_EQ(img.rfind(prefix, 0), 0u) << img;
    auto picture = client->Get(img.substr(prefix.size()).c_str());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body, Png);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");

    httplib::Params claim = who;
    claim.emplace("adv_id", std::to_string(id));
    auto first = Body(Form("/api/Adv/get_adv_reward", claim));
    EXPECT_EQ(first->Item("code")->OptInt(-1), 1);
    EXPECT_TRUE(first->Item("data")->Item("reward")->OptBool(false));
    // Repeating a claim is no error: the code is still 1, and only the reward flag tells that
    // nothing more is given.
    auto second = Body(Form("/api/Adv/get_adv_reward", claim));
    EXPECT_EQ(second->Item("code")->OptInt(-1), 1);
    EXPECT_FALSE(second->Item("data")->Item("reward")->OptBool(true));
    EXPECT_TRUE(Body(Form("/api/Adv/get_adv", who))->Item("data")->Item("rewarded")->OptBool(false));
}

TEST_F(AdvertApiTest, BadRequestsFailInTheEnvelope)
{
    std::int64_t id = backend->Data().AddAdvert({0, 1, "https://example.org/app", "app", "image/png", Png});
    // In order: no app id, an id that is not a number, an id that does not exist, and another
    // app's advert.
    const httplib::Params cases[] = {
        {{"udid", "dev"}},
        {{"app_id", "app"}, {"udid", "dev"}, {"adv_id", "not a number"}},
        {{"app_id", "app"}, {"udid", "dev"}, {"adv_id", "999"}},
        {{"app_id", "other"}, {"udid", "dev"}, {"adv_id", std::to_string(id)}},
    };
    for (const auto& form : cases) {
        auto answer = Body(Form("/api/Adv/get_adv_reward", form));
        EXPECT_EQ(answer->Item("code")->OptInt(-1), 0);
        EXPECT_FALSE(answer->Item("msg")->OptString().empty());
    }
    EXPECT_EQ(Body(Form("/api/Adv/get_adv", {{"app_id", "app"}}))->Item("code")->OptInt(-1), 0);
    auto missing = client->Get("/api/Adv/img/12345");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

} // namespace
} // namespace server_test
