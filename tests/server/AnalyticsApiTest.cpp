/*
 * Tests event uploads, heartbeats, feedback and update checks, comparing each answer with what the
 * backend's store holds. Requests and successful answers wrap their content in a member P, and
 * refused ones explain themselves in E. Uploads may come compressed, so the refusals are tried at
 * each layer, from the compression down to a single event. The update tests add releases and
 * patches step by step and ask again after each, so their order matters.
 */
#include "tests/server/ServerFixture.hpp"

#include "common/patch/PatchRules.hpp"

namespace server_test {
namespace {

const std::string OpenAndLogin =
    R"({"logs":[{"type":"open","sid":"s1","time":100},{"type":"login","time":101,"sid":"s1","uid":"u","name":"none"}],)"
    R"("time":102,"appId":"app","pkgType":"desktop","pkgVersion":"10000.-1","udid":"dev","info":{}})";

using AnalyticsApiTest = ServerFixture;

TEST_F(AnalyticsApiTest, UploadStoresEventsOnceAndAnswersTheServerConfiguration)
{
    // The setting is stored as JSON text and comes back as an object under config, beside the
    // heartbeat time.
    backend->Data().SetSetting("client_config", R"({"SupportSNS":true})");
    auto result = Report("/api/report/upload", OpenAndLogin);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    auto answer = Body(result)->Item("P");
    EXPECT_EQ(answer->Item("hbTime")->OptInt(-1), 60);
    EXPECT_TRUE(answer->Item("config")->Item("SupportSNS")->OptBool(false));
    EXPECT_EQ(backend->Data().CountEvents(), 2);

    // The same batch again (its answer was lost on the way) stores nothing new.
    ASSERT_TRUE(Report("/api/report/upload", OpenAndLogin));
    EXPECT_EQ(backend->Data().CountEvents(), 2);
}

TEST_F(AnalyticsApiTest, HostileUploadsAreRefusedAndLoseNothingStored)
{
    // Stores two events first; the same count at the end shows that no refused upload added or
    // removed anything.
    ASSERT_TRUE(Report("/api/report/upload", OpenAndLogin));
    std::string manyEvents = R"({"logs":[)";
    // Each event has its own time, so none repeats another, and the comma is left out before the
    // first.
    for (int i = 0; i < 201; ++i) {
        manyEvents += std::string(i ? "," : "") + R"({"type":"open","sid":"x","time":)" + std::to_string(i) + "}";
    }
    manyEvents += "]}";
    struct Case
    {
        const char* name;
        std::string body;
        bool deflate;
        int status;
    };
    // The padded case is small on the wire but unpacks to more than 3 MiB and gets 400. The batch
    // of 201 events gets 413, and so does the plain body of 300 KiB, which is sent without
    // compression.
    const Case cases[] = {
        {"not deflate", "this is not a deflate stream", true, 400},
        {"truncated deflate", engine::DeflateRaw(R"({"P":{"logs":[]}})").substr(0, 5), true, 400},
        {"array instead of object", engine::DeflateRaw("[1,2]"), true, 400},
        {"no P member", engine::DeflateRaw(R"({"logs":[]})"), true, 400},
        {"logs not an array", engine::DeflateRaw(R"({"P":{"logs":5}})"), true, 400},
        {"event without type", engine::DeflateRaw(R"({"P":{"logs":[{"sid":"a"}]}})"), true, 400},
        {"oversized batch", engine::DeflateRaw("{\"P\":" + manyEvents + "}"), true, 413},
        {"deflate bomb", engine::DeflateRaw("{\"P\":{\"logs\":[],\"pad\":\"" + std::string(3 << 20, 'a') + "\"}}"), true,
            400},
        {"body over the limit", std::string(300 * 1024, 'x'), false, 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Headers headers;
        // Only compressed bodies carry the header, so the last case is measured by its raw size.
        if (c.deflate) {
            headers.emplace("Content-Encoding", "deflate");
        }
        auto result = client->Post("/api/report/upload", headers, c.body, "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        if (c.status == 400) {
            EXPECT_FALSE(Body(result)->Item("E")->OptString().empty());
        }
    }
    // An encoding the server does not take, here br, is answered with 415 whatever the body holds.
    auto gzip = client->Post("/api/report/upload", httplib::Headers{{"Content-Encoding", "br"}}, "x", "application/json");
    ASSERT_TRUE(gzip);
    EXPECT_EQ(gzip->status, 415);
    EXPECT_EQ(backend->Data().CountEvents(), 2);
}

TEST_F(AnalyticsApiTest, HeartbeatsAndTheFeedbackBadgeFollowTheStore)
{
    auto alive = Report("/api/report/alive", R"({"sessionId":"s1"})");
    ASSERT_TRUE(alive);
    EXPECT_TRUE(Body(alive)->Item("P")->OptBool(false));
    EXPECT_GT(backend->Data().SessionAlive("s1"), 0);

    const std::string who = R"({"appId":"app","udid":"dev","uid":"u"})";
    // The badge depends on an answer, so it is off before any feedback exists and goes on only
    // after the reply below.
    EXPECT_FALSE(Body(Report("/api/feedback/redpoint", who))->Item("P")->OptBool(true));

    auto sent = Form("/feedback", {{"appId", "app"}, {"udid", "dev"}, {"uid", "u"}, {"message", "<b>hi</b>"}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    auto stored = backend->Data().ListFeedback("dev");
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(backend->Data().ReplyFeedback(stored[0].id, "thanks & welcome"));
    // This has to be asked before the page is fetched, because showing the reply there puts the
    // badge out.
    EXPECT_TRUE(Body(Report("/api/feedback/redpoint", who))->Item("P")->OptBool(false));

    auto page = client->Get("/feedback?appId=app&udid=dev&uid=u");
    ASSERT_TRUE(page);
    // Both sides of the conversation are escaped: the tags in the message and the ampersand in the
    // reply.
    EXPECT_NE(page->body.find("&lt;b&gt;hi&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page->body.find("<b>hi</b>"), std::string::npos);
    EXPECT_NE(page->body.find("thanks &amp; welcome"), std::string::npos);
    // Seen on the page: the badge goes out.
    EXPECT_FALSE(Body(Report("/api/feedback/redpoint", who))->Item("P")->OptBool(true));

    auto empty = Form("/feedback", {{"udid", "dev"}, {"message", ""}});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 400);
}

TEST_F(AnalyticsApiTest, UpdateCheckOffersOnlyANewerRelease)
{
    auto check = [&](const std::string& p) { return Body(Form("/api/update/check", {{"P", p}})); };
    const std::string request = R"({"version":10000,"patchVersion":-1,"appId":"app","pkgType":"desktop","udid":"d"})";
    EXPECT_EQ(check(request)->Item("P")->Item("Type")->OptInt(-1), 0);

    // A release equal to the game's own 10000 is not newer, so the type stays 0; 10102 is, and
    // changes it to 1.
    backend->Data().AddRelease({"app", 10000, "https://example.org/old", "same"});
    EXPECT_EQ(check(request)->Item("P")->Item("Type")->OptInt(-1), 0);
    backend->Data().AddRelease({"app", 10102, "https://example.org/new", "Faster notes"});
    auto answer = check(request)->Item("P");
    EXPECT_EQ(answer->Item("Type")->OptInt(-1), 1);
    EXPECT_EQ(answer->Item("Version")->OptInt(0), 10102);
    EXPECT_EQ(answer->Item("URL")->OptString(), "https://example.org/new");
    EXPECT_EQ(answer->Item("Info")->OptString(), "Faster notes");

    auto bad = Form("/api/update/check", {{"P", "not json"}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    EXPECT_FALSE(Body(bad)->Item("E")->OptString().empty());
}

TEST_F(AnalyticsApiTest, UpdateCheckOffersTheNewestPatchOfTheGameVersionAndServesItsFiles)
{
    // A patch version of -1 stands for a game that has no patch yet.
    auto check = [&](int version, int patchVersion) {
        return Body(Form("/api/update/check", {{"P", R"({"version":)" + std::to_string(version) + R"(,"patchVersion":)" +
                                                       std::to_string(patchVersion) + R"(,"appId":"app"})"}}))
            ->Item("P");
    };
    // Digest and size are taken from the same bytes that are served, so the checks below compare
    // the answer with the real content.
    auto file = [](int patchVersion, const std::string& name, const std::string& bytes) {
        return server::PatchFile{0, "app", 10000, patchVersion, "New look", name, patch::Digest(bytes),
            static_cast<std::int64_t>(bytes.size()), bytes};
    };
    // Tip is added before HallBoard, so the answer's name order cannot come from the order of
    // adding.
    const std::vector<server::PatchFile> first = {file(1, "UI_!_Tip", "tip"), file(1, "UI_!_HallBoard", "hall")};
    ASSERT_TRUE(backend->Data().AddPatchVersion(first));
    EXPECT_FALSE(backend->Data().AddPatchVersion(first)) << "a published version never changes";

    // A game without the patch is offered it, in name order, each file with its digest and size.
    auto answer = check(10000, -1);
    EXPECT_EQ(answer->Item("Type")->OptInt(-1), 2);
    EXPECT_EQ(answer->Item("PatchVersion")->OptInt(-1), 1);
    EXPECT_EQ(answer->Item("Notice")->OptString(), "New look");
    fw::JArrayPtr patches = answer->Item("Patches")->GetArray();
    ASSERT_TRUE(patches);
    ASSERT_EQ(patches->Count(), 2);
    const std::string base = "http://127.0.0.1:" + std::to_string(backend->Port());
    for (int i = 0; i < 2; ++i) {
        auto entry = patches->Item(i);
        // HallBoard sorts before Tip, so entry 0 must carry the bytes "hall" and entry 1 the bytes
        // "tip".
        const std::string bytes = i == 0 ? "hall" : "tip";
        EXPECT_EQ(entry->Item("Name")->OptString(), i == 0 ? "UI_!_HallBoard" : "UI_!_Tip");
        EXPECT_EQ(entry->Item("MD5")->OptString(), patch::Digest(bytes));
        EXPECT_EQ(entry->Item("Size")->OptInt(-1), static_cast<int>(bytes.size()));
        const std::string url = entry->Item("URL")->OptString();
        ASSERT_EQ(url.rfind(base + "/api/update/patch/", 0), 0u) << url;
        // Following the offered address proves that it leads to this very file, not just that it
        // looks right.
        auto served = client->Get(url.substr(base.size()).c_str());
        ASSERT_TRUE(served);
        EXPECT_EQ(served->status, 200);
        EXPECT_EQ(served->body, bytes);
    }
    auto missing = client->Get("/api/update/patch/999");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    // The game that has it is told there is nothing new, with the list to check its files against.
    answer = check(10000, 1);
    EXPECT_EQ(answer->Item("Type")->OptInt(-1), 0);
    EXPECT_EQ(answer->Item("Patches")->GetArray()->Count(), 2);
    // A later patch version is offered to it; other game versions know none of these.
    ASSERT_TRUE(backend->Data().AddPatchVersion(std::vector<server::PatchFile>{file(2, "UI_!_Tip", "tip 2")}));
    answer = check(10000, 1);
    EXPECT_EQ(answer->Item("Type")->OptInt(-1), 2);
    // The list holds only the file of version 2; the two files of version 1 are not repeated in
    // it.
    EXPECT_EQ(answer->Item("Patches")->GetArray()->Count(), 1);
    // The patches were published for game version 10000, so 10001 gets no offer and no list at
    // all.
    answer = check(10001, -1);
    EXPECT_EQ(answer->Item("Type")->OptInt(-1), 0);
    EXPECT_FALSE(answer->Item("Patches")->IsValid());
    // A newer release comes before any patch.
    backend->Data().AddRelease({"app", 10100, "https://example.org/new", "New"});
    // Patch version 2 would also suit this game, yet the answer is type 1, the full release.
    EXPECT_EQ(check(10000, -1)->Item("Type")->OptInt(-1), 1);
}

} // namespace
} // namespace server_test
