/*
 * Covers house adverts in TV mode: the weekly window that hides them, the addresses they may come
 * from, and fetching, picture loading, showing and claiming. The first tests call the parser and
 * the address check directly. The rest start a client, either against the server program, against
 * a small HTTP server inside the test whose answers can be changed between requests, or with an
 * empty back-end address. Network answers arrive while frames run, so those tests keep running
 * frames until a callback or a held advert appears.
 */
#include "services/ads/TavoAds.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "framework/json/Json.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/resources/ResManager.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdShowTime.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/ads/TavoAdInfo.hpp"
#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/ExpectLogError.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/RunUntil.hpp"
#include "tests/support/ServerProcess.hpp"
#include "tests/support/Zbar.hpp"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace game {
namespace {

// Sets only the two fields the cases vary, the others keep their defaults. Weekday 0 is Sunday.
engine::LocalDateTime At(int weekday, int hour)
{
    engine::LocalDateTime t;
    t.weekday = weekday;
    t.hour = hour;
    return t;
}

fw::JArrayPtr Window(const std::string& json) { return fw::JArray::Parse(json); }

// [SECTION] The hide window

TEST(AdShowTimeTest, HidesOnTheCoveredDaysWithinTheHours)
{
    struct Case
    {
        // First and last day, then first and last hour. Both days are covered, but the last hour
        // is not: [9,18] hides from 9:00 and shows again at 18:00.
        const char* window;
        int weekday;
        int hour;
        bool hidden;
    };
    const Case cases[] = {
        // Monday to Friday, 09:00 to 17:59.
        {"[[1,5],[9,18]]", 1, 9, true},
        {"[[1,5],[9,18]]", 1, 8, false},
        {"[[1,5],[9,18]]", 5, 17, true},
        {"[[1,5],[9,18]]", 5, 18, false},
        {"[[1,5],[9,18]]", 6, 12, false},
        {"[[1,5],[9,18]]", 0, 12, false},
        // Friday round to Monday, all day.
        {"[[5,1],[0,24]]", 5, 0, true},
        {"[[5,1],[0,24]]", 6, 12, true},
        {"[[5,1],[0,24]]", 0, 23, true},
        {"[[5,1],[0,24]]", 1, 23, true},
        {"[[5,1],[0,24]]", 2, 12, false},
        {"[[5,1],[0,24]]", 4, 12, false},
        // Sundays only, 20:00 to 21:59.
        {"[[0,0],[20,22]]", 0, 20, true},
        {"[[0,0],[20,22]]", 0, 21, true},
        {"[[0,0],[20,22]]", 0, 22, false},
        {"[[0,0],[20,22]]", 1, 20, false},
        {"[[0,0],[20,22]]", 6, 20, false},
        {"[[1,1],[0,24]]", 1, 5, true},
        {"[[1,1],[0,24]]", 2, 5, false},
        // Hours that run over midnight hide late evening and early morning of the covered days.
        {"[[1,5],[22,6]]", 1, 23, true},
        {"[[1,5],[22,6]]", 3, 5, true},
        {"[[1,5],[22,6]]", 3, 6, false},
        {"[[1,5],[22,6]]", 3, 21, false},
        {"[[1,5],[22,6]]", 6, 23, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " day " + std::to_string(c.weekday) + " hour " + std::to_string(c.hour));
        std::string error;
        auto window = AdShowTime::Parse(Window(c.window), error);
        // The error text is printed if a window meant to be valid is refused.
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->Hides(At(c.weekday, c.hour)), c.hidden);
    }
}

TEST(AdShowTimeTest, DaysWrapOverSundayInTheWeeksOrder)
{
    std::string error;
    auto window = AdShowTime::Parse(Window("[[5,1],[0,24]]"), error);
    ASSERT_TRUE(window);
    // The week is counted 1 to 6 and then 0. Friday to Monday wraps round its end, and the list
    // keeps the week's order, with Monday in front, rather than the order in which the days are
    // walked.
    EXPECT_EQ(window->weekDays, (std::vector<int>{1, 5, 6, 0}));
    window = AdShowTime::Parse(Window("[[6,0],[0,24]]"), error);
    ASSERT_TRUE(window);
    // Saturday to Sunday does not wrap, because 0 stands after 6.
    EXPECT_EQ(window->weekDays, (std::vector<int>{6, 0}));
    // Sunday is last in the week's order, so Sunday to Saturday wraps round to the whole week.
    window = AdShowTime::Parse(Window("[[0,6],[0,24]]"), error);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->weekDays, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    window = AdShowTime::Parse(Window("[[2,4],[0,24]]"), error);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->weekDays, (std::vector<int>{2, 3, 4}));
}

// A window needs exactly two pairs of whole numbers, with days 0 to 6 and hours no higher than 24.
// The texts break one rule each or more: a pair missing, short or extra, a day of 7 or -1, an hour
// of 25, a fraction, a quoted number, a null, a flat list, an object in place of a pair.
TEST(AdShowTimeTest, AMalformedWindowIsRefused)
{
    for (const char* text : {"[]", "[[1,5]]", "[[1,5],[9]]", "[[1,5],[9,18],[1,2]]", "[[1,7],[9,18]]", "[[-1,5],[9,18]]",
                             "[[1,5],[9,25]]", "[[1,5],[9.5,18]]", "[[\"1\",5],[9,18]]", "[1,5,9,18]",
                             "[[1,5],{\"a\":1}]", "[[1,5],[null,18]]"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(AdShowTime::Parse(Window(text), error));
        // A refusal must also give its reason.
        EXPECT_FALSE(error.empty());
    }
}

TEST(TavoAdsAddressTest, OnlyHttpsOrHttpOnThisMachine)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    for (const Case& c : {Case{"https://ads.example.org", true}, Case{"https://ads.example.org:8443/api", true},
                          Case{"http://127.0.0.1:8080", true}, Case{"http://127.0.0.1", true},
                          Case{"http://localhost:9000/x", true}, Case{"http://[::1]:9000", true},
                          Case{"http://ads.example.org", false}, Case{"http://127.0.0.1.example.org", false},
                          Case{"http://127.0.0.1@evil.example.org", false}, Case{"http://10.0.0.2:80", false},
                          Case{"ftp://127.0.0.1", false}, Case{"file:///etc/passwd", false}, Case{"https://", false},
                          Case{"https://:80", false}, Case{"http://127.0.0.1:", false}, Case{"http://127.0.0.1:8x", false},
                          Case{"127.0.0.1:80", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(TavoAds::IsAllowedAddress(c.url), c.allowed);
    }
}

// [SECTION] Against a back-end

// The toast, written down.
class TipRecorder : public PlayHooks
{
public:
    // Keeps a reference to the fixture's list, so the tips can be read after the hooks have taken
    // the recorder.
    explicit TipRecorder(std::vector<std::string>& tips) : tips_(tips) {}
    void ShowTip(const std::string& text) override { tips_.push_back(text); }

private:
    std::vector<std::string>& tips_;
};

// The client is not started in SetUp, because each test first has to know its back-end's address
// and whether TV mode is on.
class TavoAdsTest : public tests::GameFixture
{
protected:
    void TearDown() override
    {
        // The dictionary and the language are global, so they are put back before the next test.
        fw::LocalizedDict::UnLoad();
        fw::Localization::Reset();
        GameFixture::TearDown();
    }

    // Starts the client with the host's answer naming the back-end and, when asked, TV mode.
    void StartClient(const std::string& base, bool tvMode = true)
    {
        auto answer = fw::JObject::New();
        answer->Add("BackendURL", base);
        // Outside TV mode the key is left out altogether, not sent as false.
        if (tvMode) {
            answer->Add("TVMode", true);
        }
        auto config = fw::JObject::New();
        // The same id that the server test gives to --app, so the advert added there is meant for
        // this client.
        config->Add("TavoAppID", "sudoku-tv");
        answer->Add("Config", config);
        host->SetInitAnswer(answer->ToString());
        // The recorder and the English texts are set up before Init, so tips raised from the start
        // are caught and can be compared as English text.
        PlayHooks::Install(std::make_unique<TipRecorder>(tips));
        fw::Localization::Init(fw::LanguageEnum::en);
        fw::LocalizedDict::Load("ScriptText");
        client = &GameClient::Create();
        client->Init(nullptr);
        Frames(3);
        ASSERT_TRUE(Client::IsInited());
        ads = client->Ads;
    }


    std::filesystem::path WritePng(const std::string& name, int width, int height)
    {
        // Four bytes for each pixel in the order red, green, blue, alpha. The loop fills them with
        // one opaque colour, since the tests look at size and file bytes, not at what is drawn.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height) * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 200;
            rgba[i + 1] = 60;
            rgba[i + 2] = 40;
            rgba[i + 3] = 255;
        }
        const auto file = root / name;
        EXPECT_TRUE(engine::render::sdl::SavePngRgba(file, width, height, rgba));
        return file;
    }

    // Asks for an advert and runs frames until the answer is in. The return value says whether an
    // answer came at all; ok and error are filled in by that answer, so they mean nothing when it
    // is false.
    bool Fetch(bool& ok, std::string& error)
    {
        bool answered = false;
        ads->Tavo()->GetAd([&](bool fetched, const std::shared_ptr<TavoAdInfo>&, const std::string& text) {
            answered = true;
            ok = fetched;
            error = text;
        });
        return tests::RunUntil(*runtime, [&] { return answered; });
    }

    Client* client = nullptr;
    AdsModule* ads = nullptr;
    std::vector<std::string> tips;
};

TEST_F(TavoAdsTest, TvModeFetchesTheAdvertWithItsPictureQrCodeAndOneReward)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    const auto png = WritePng("advert.png", 320, 180);
    const std::string link = "https://games.example.org/sudoku-tv?from=house";
    // The advert is added while the server is running and before the client starts, so the
    // client's first fetch can already find it.
    server.Admin("adverts add --type view --url " + link + " --image " + png.string() + " --app sudoku-tv");

    StartClient(server.BaseURL());
    ASSERT_NE(ads->Tavo(), nullptr) << "TV mode makes the manager when the client is ready";
    // The test asks for nothing here: in TV mode the client fetches its first advert by itself.
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return ads->TavoAdInfo() != nullptr; }));
    std::shared_ptr<TavoAdInfo> info = ads->TavoAdInfo();
    EXPECT_EQ(info->ADType, TavoAdType::View);
    EXPECT_EQ(info->ADUrl, link);
    EXPECT_FALSE(info->IsRewarded);
    // Each advert has its own place under ADImages, named by its id.
    EXPECT_EQ(info->texturePath, (data / "ADImages" / std::to_string(info->ID)).string());

    bool loaded = false;
    // The handler runs once loading is over; the picture and the code made from the link are
    // checked after that.
    info->LoadADTextureAysnc([&] { loaded = true; });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return loaded; }));
    ASSERT_NE(info->ADTexture, nullptr);
    EXPECT_EQ(info->ADTexture->width(), 320);
    EXPECT_EQ(info->ADTexture->height(), 180);
    ASSERT_NE(info->QRCodeTexture, nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(fw::ResManager::CacheFilePath(info->texturePath, info->ImageUrl)));
    // Reading the code back needs the zbar tool. Where it isn't installed, this one check is
    // skipped and the rest of the test still counts.
    if (tests::HasZbar()) {
        const auto file = root / "qr.png";
        ASSERT_TRUE(engine::render::sdl::SavePngRgba(file, info->QRCodeTexture->width(), info->QRCodeTexture->height(),
                                                     info->QRCodeTexture->pixels()));
        EXPECT_EQ(tests::ReadBarcode(file), link);
    }

    std::vector<bool> rewards;
    info->GetReward([&](bool rewarded) { rewards.push_back(rewarded); });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return !rewards.empty(); }));
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_TRUE(info->IsRewarded);
    // A second claim asks nothing and says why.
    info->GetReward([&](bool rewarded) { rewards.push_back(rewarded); });
    // Thirty frames leave time for an unwanted second answer to arrive before the count is
    // checked.
    Frames(30);
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(tips, std::vector<std::string>{"Reward already claimed"});

    // The back-end refuses a claim for the same advert again: it stays unclaimed here.
    TavoAdInfo again = *info;
    auto copy = std::make_shared<TavoAdInfo>(again);
    // Clearing the flag on a copy gets past the local check, so the claim goes out to the server,
    // which knows the advert as already claimed.
    copy->IsRewarded = false;
    copy->GetReward([&](bool rewarded) { rewards.push_back(rewarded); });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return rewards.size() == 2; }));
    EXPECT_FALSE(rewards[1]);
    EXPECT_FALSE(copy->IsRewarded);
}

TEST_F(TavoAdsTest, OutsideTvModeThereAreNoHouseAdverts)
{
    tests::ServerProcess server;
    ASSERT_GT(server.Start(), 0);
    StartClient(server.BaseURL(), false);
    // Without TV mode the manager is never made. Showing then does nothing at all: no callback and
    // no tip, which thirty frames give time to notice.
    EXPECT_EQ(ads->Tavo(), nullptr);
    EXPECT_EQ(ads->TavoAdInfo(), nullptr);
    bool called = false;
    ads->ShowTavoAd([&](bool) { called = true; });
    Frames(30);
    EXPECT_FALSE(called);
    EXPECT_TRUE(tips.empty());
}

TEST_F(TavoAdsTest, BadAnswersFailCleanlyAndKeepTheAdvertHeld)
{
    // The mock's handlers read these through references, so the test changes the next answer by
    // assigning to them before it sends the request.
    std::string adBody;
    std::string rewardBody;
    int status = 200;
    httplib::Server mock;
    mock.Post("/api/Adv/get_adv", [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(adBody, "application/json");
    });
    mock.Post("/api/Adv/get_adv_reward", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(rewardBody, "application/json");
    });
    // Binding comes before the thread, so the port is known when the client needs it;
    // listen_after_bind then blocks its thread until stop is called.
    const int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });
    // The analytics reporter shares the host's back-end address and gets no answer it knows here.
    tests::ExpectLogError reporter("[KelGameCenter] Report error");
    const std::string good = R"({"code":1,"msg":"","data":{"id":7,"type":1,"url":"https://a.example.org/app","img":""}})";

    // The first fetch has to succeed, so that there is a held advert for the failures below to
    // leave alone.
    adBody = good;
    StartClient("http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return ads->TavoAdInfo() != nullptr; }));
    const std::shared_ptr<TavoAdInfo> held = ads->TavoAdInfo();
    EXPECT_EQ(held->ID, 7);
    EXPECT_EQ(held->ADType, TavoAdType::Install);

    struct Case
    {
        const char* name;
        int status;
        std::string body;
        // The text the fetch must hand back.
        std::string error;
    };
    // Three sources of error text: the back-end's own msg when code is anything but the number 1,
    // so "1" in quotes fails as well; a fixed text when the answer or its data is not an object;
    // and the status line when the request itself fails.
    const Case cases[] = {
        {"not JSON", 200, "<html>busy</html>", "返回值为空"},
        {"a JSON array", 200, "[1,2]", "返回值为空"},
        {"code 0", 200, R"({"code":0,"msg":"暂无广告","data":null})", "暂无广告"},
        {"code as text", 200, R"({"code":"1","msg":"odd","data":{"id":8}})", "odd"},
        {"no data", 200, R"({"code":1,"msg":""})", "返回值为空"},
        {"data is not an object", 200, R"({"code":1,"msg":"","data":[{"id":8}]})", "返回值为空"},
        {"server error", 500, "", "HTTP 500"},
    };
    // Needed for the last case alone, the one that also logs an error.
    tests::ExpectLogError transport("[TavoAds] /api/Adv/get_adv: HTTP 500");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status = c.status;
        adBody = c.body;
        // Starts as true, so the false checked below must have come from the callback.
        bool ok = true;
        std::string error;
        ASSERT_TRUE(Fetch(ok, error));
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
        // Compares the pointers, so it is the very same advert and not an equal one fetched anew.
        EXPECT_EQ(ads->TavoAdInfo(), held) << "a failed fetch keeps the advert held";
    }

    // A reward answer that grants nothing, in every shape, leaves the advert claimable.
    for (const char* body : {R"({"code":1,"msg":"","data":{"reward":false}})", R"({"code":1,"msg":"","data":{"reward":"true"}})",
                             R"({"code":1,"msg":"","data":{}})", R"({"code":1,"msg":""})", "not json"}) {
        SCOPED_TRACE(body);
        rewardBody = body;
        // Empty until the callback runs, so a claim that gets no answer is not taken for a refused
        // one.
        std::optional<bool> granted;
        held->GetReward([&](bool rewarded) { granted = rewarded; });
        ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return granted.has_value(); }));
        // Only the boolean true under data.reward grants; false, the text "true", a missing field,
        // missing data and unreadable text all leave the flag unset, so the player can try again.
        EXPECT_FALSE(*granted);
        EXPECT_FALSE(held->IsRewarded);
    }
    // The reporter works at its own pace, so its expected error is waited for before the mock goes
    // away.
    EXPECT_TRUE(tests::RunUntil(*runtime, [&] { return reporter.Matched() > 0; }));
    // stop makes listen_after_bind return; without it join would wait for ever.
    mock.stop();
    serving.join();
}

TEST_F(TavoAdsTest, ShowingFetchesFirstWhenTheHeldAdvertIsClaimedAndTipsAFailure)
{
    std::string adBody = R"({"code":0,"msg":"暂无广告","data":null})";
    httplib::Server mock;
    mock.Post("/api/Adv/get_adv", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(adBody, "application/json");
    });
    const int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });
    tests::ExpectLogError reporter("[KelGameCenter] Report error");
    std::vector<std::string> shown;
    std::vector<bool> waits;
    // Stands in for the dialog and notes which advert was held at the moment it would have opened.
    AdsModule::Screens().ShowDialog = [&](AdsModule::RewardHandler) { shown.push_back(ads->TavoAdInfo()->ADUrl); };
    // Records the waiting indicator going on and off, which has to happen in pairs around each
    // fetch.
    AdsModule::Screens().Wait = [&](bool on) { waits.push_back(on); };

    StartClient("http://127.0.0.1:" + std::to_string(port));
    // Gives the start-up fetch time to fail. That failure raises no tip: the single tip checked
    // below belongs to the show.
    Frames(30);
    std::vector<bool> rewards;
    // Nothing is held, so this fetches first. The failure has to end the wait, show the back-end's
    // message and report no reward, and it must not open the dialog.
    ads->ShowTavoAd([&](bool rewarded) { rewards.push_back(rewarded); });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return !rewards.empty(); }));
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(tips, std::vector<std::string>{"暂无广告"});
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
    EXPECT_TRUE(shown.empty());

    // The advert comes back marked as claimed. It is still opened right after its fetch, but the
    // next show won't reuse it.
    adBody = R"({"code":1,"msg":"","data":{"id":3,"type":2,"url":"https://b.example.org/page","img":"","rewarded":true}})";
    // A show without a reward handler must work as well.
    ads->ShowTavoAd(nullptr);
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<std::string>{"https://b.example.org/page"});
    // Held but already claimed: the next show fetches again before opening.
    ads->ShowTavoAd(nullptr);
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return shown.size() == 2; }));
    // Three shows, each with its own fetch, and each fetch turns the wait on and off: 3 times 2.
    EXPECT_EQ(waits.size(), 6u);
    // The stand-in has no analytics route: the reporter's refused upload comes when it comes.
    EXPECT_TRUE(tests::RunUntil(*runtime, [&] { return reporter.Matched() > 0; }));
    mock.stop();
    serving.join();
}

TEST_F(TavoAdsTest, ACachedPictureThatDoesNotDecodeIsFetchedAgainAndALinkThatIsNotWebGetsNoCode)
{
    const auto png = WritePng("advert.png", 64, 36);
    std::string pngBytes;
    {
        std::ifstream in(png, std::ios::binary);
        // Keeps the exact bytes of the file, to serve them and later to compare them with the
        // cache.
        pngBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    int pictureRequests = 0;
    std::string link = "market://details?id=org.example.game";
    httplib::Server mock;
    mock.Get("/img/1", [&](const httplib::Request&, httplib::Response& res) {
        // Counts the downloads, which is how the test tells a picture taken from the cache from
        // one fetched again.
        ++pictureRequests;
        res.set_content(pngBytes, "image/png");
    });
    const int port = mock.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { mock.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // The back-end address is empty, so the advert is built from JSON below and the mock has
    // nothing but the picture to serve.
    StartClient("");
    auto info = TavoAdInfo::FromJson(fw::JObject::Parse(
        R"({"id":1,"type":1,"url":")" + link + R"(","img":")" + base + R"(/img/1"})"));
    ASSERT_NE(info, nullptr);
    const std::filesystem::path cache = fw::ResManager::CacheFilePath(info->texturePath, info->ImageUrl);
    std::filesystem::create_directories(cache.parent_path());
    // Placed at the very path the loader works out from the picture path and the address, so the
    // loader finds it as a cached picture.
    std::ofstream(cache, std::ios::binary) << "this is not a picture";

    bool loaded = false;
    info->LoadADTextureAysnc([&] { loaded = true; });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return loaded; }));
    ASSERT_NE(info->ADTexture, nullptr);
    EXPECT_EQ(info->ADTexture->width(), 64);
    // The unreadable file led to one download, neither none nor several.
    EXPECT_EQ(pictureRequests, 1);
    EXPECT_EQ(info->QRCodeTexture, nullptr) << "no code for a link that is not a web address";
    std::ifstream kept(cache, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), pngBytes) << "the cache holds the good picture";

    // From the cache now, without asking again.
    info->ADTexture = nullptr;
    loaded = false;
    info->LoadADTextureAysnc([&] { loaded = true; });
    ASSERT_TRUE(tests::RunUntil(*runtime, [&] { return loaded; }));
    EXPECT_NE(info->ADTexture, nullptr);
    // The count hasn't moved, so the second picture came from the file the first load had
    // repaired.
    EXPECT_EQ(pictureRequests, 1);

    // A picture address off this machine over plain http is never fetched.
    auto far = TavoAdInfo::FromJson(fw::JObject::Parse(R"({"id":2,"url":"https://x.example.org","img":"http://ads.example.org/p.png"})"));
    loaded = false;
    far->LoadADTextureAysnc([&] { loaded = true; });
    // No frame has run since the call: a refused address finishes inside it, so a caller must be
    // ready for the handler to run at once.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(far->ADTexture, nullptr);
    mock.stop();
    serving.join();
}

TEST_F(TavoAdsTest, TheHideWindowFollowsTheConfigurationAndAMalformedOneShows)
{
    StartClient("");
    ASSERT_NE(ads->Tavo(), nullptr);
    // 2026-01-05 is a Monday.
    auto clock = std::make_unique<engine::ManualClock>();
    // Taken before the clock is moved into the runtime, which owns it from the next line on.
    engine::ManualClock* manual = clock.get();
    runtime->SetClock(std::move(clock));
    // Each window below is judged at 10:00 on that Monday.
    manual->SetLocal({.year = 2026, .month = 1, .day = 5, .hour = 10});
    struct Case
    {
        const char* hideTime; // null: absent
        bool shown;
    };
    // Hidden are the Monday windows that cover 10:00: 9 to 18, and 22 to 11, which runs over
    // midnight. One that starts on Tuesday and one that starts at 11 don't apply yet. The empty
    // list, the day 9 and the text in place of hours are malformed, and a malformed window hides
    // nothing.
    for (const Case& c : {Case{nullptr, true}, Case{"[]", true}, Case{"[[1,5],[9,18]]", false}, Case{"[[2,5],[9,18]]", true},
                          Case{"[[1,5],[11,18]]", true}, Case{"[[1,5],[22,11]]", false}, Case{"[[1,9],[9,18]]", true},
                          Case{"[[1,5],\"9-18\"]", true}}) {
        SCOPED_TRACE(c.hideTime ? c.hideTime : "absent");
        // Set straight on the live configuration: the answer follows it at the next call, without
        // a restart or a new fetch.
        client->Config->AdHideTime = c.hideTime ? fw::JArray::Parse(c.hideTime) : nullptr;
        EXPECT_EQ(ads->IsTavoAdReady(), c.shown);
    }
}

TEST_F(TavoAdsTest, AHideWindowThatIsNotAnArrayShowsAndSaysSo)
{
    StartClient("");
    ASSERT_NE(ads->Tavo(), nullptr);
    for (const char* value : {R"("9-18")", "18", "true", R"({"from": 9})"}) {
        SCOPED_TRACE(value);
        engine::LogCapture log;
        // Goes through the configuration update this time, since that is where a value of the
        // wrong type is dropped.
        client->Config->UpdateThirdConfig(fw::JObject::Parse(std::string(R"({"AdHideTime": )") + value + "}"));
        // A dropped value looks the same as an absent one, so the adverts stay visible; the
        // warning is what tells the two apart.
        ASSERT_EQ(client->Config->AdHideTime, nullptr);
        EXPECT_TRUE(ads->IsTavoAdReady());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"AdHideTime\" is not an array; house adverts are shown"));
    }
    // Absent or null is no window at all, and nothing to say.
    engine::LogCapture quiet;
    client->Config->UpdateThirdConfig(fw::JObject::Parse(R"({"AdHideTime": null})"));
    EXPECT_TRUE(ads->IsTavoAdReady());
    // Null means that no window was asked for, so the log must not mention the key.
    EXPECT_FALSE(quiet.Contains("AdHideTime"));
}

} // namespace
} // namespace game
