/*
 * Checks the manager that serves assets from patch files in data/Update and otherwise from the
 * built-in resources. The patch folder is scanned when the manager comes to life, so a test writes
 * its patches first or calls ReadDownloadDir afterwards. Assets from patches are kept in
 * CachedObjects until a scene load clears them; built-in ones aren't. Asynchronous loads wait in
 * AsyncLoadingQueue by path and answer when a frame runs. Streaming assets, saved pictures and
 * scenes have their own calls, tested at the end.
 */
#include "framework/resources/ResManager.hpp"

#include "ResourceFixture.hpp"
#include "engine/core/GameObject.hpp"

namespace {

namespace fs = std::filesystem;

using engine::AssetType;
using fw::ResManager;
using fw::UResources;
using fwtest::Bytes;

class ResManagerTest : public fwtest::ResourceFixture
{
};

TEST_F(ResManagerTest, LivesOnAHiddenObjectThatSurvivesSceneLoads)
{
    runtime_->Scenes().Register("A", [](engine::Scene&) {});
    auto& manager = ResManager::Ins();
    EXPECT_EQ(manager.gameObject().Name(), "ResManager(AUTO)");
    EXPECT_EQ(&ResManager::Ins(), &manager);
    EXPECT_TRUE(fs::is_directory(root_ / "data" / "Update")) << "the scan makes the patch folder";
    runtime_->Scenes().LoadSceneNow("A");
    EXPECT_EQ(ResManager::Instance(), &manager);
}

TEST_F(ResManagerTest, EmptyPatchFolderLoadsBuiltInsAndCachesNothing)
{
    Builtin("Audio/button.json", "builtin");
    EXPECT_EQ(TextOf(UResources::Load("Audio/button")), "builtin");
    EXPECT_TRUE(ResManager::Ins().CachedObjects.empty());
    EXPECT_EQ(UResources::Load("Audio/none"), nullptr);
}

TEST_F(ResManagerTest, PatchFileReplacesTheBuiltInAndIsCached)
{
    Builtin("Audio/button.json", "builtin");
    // The file name is the path with / written as _!_; inside the archive the asset goes by the
    // last part, button.
    PatchText("Audio_!_button", "button", "patched");
    EXPECT_EQ(TextOf(UResources::Load("Audio/button")), "patched");
    ASSERT_TRUE(ResManager::Ins().CachedObjects.contains("Audio/button"));
    // The second load does not touch the file: it is gone now and the answer stays.
    fs::remove(root_ / "data" / "Update" / "Audio_!_button");
    auto again = UResources::Load("Audio/button", AssetType::Picture); // cache is keyed by path alone
    EXPECT_EQ(again, ResManager::Ins().CachedObjects.at("Audio/button"));
    // The file is already deleted, so this answer comes from the manager's memory and not from the
    // disk.
    ASSERT_TRUE(UResources::ReqFile("Audio_!_button"));
    EXPECT_FALSE(UResources::ReqFile("Audio/button")) << "file names match exactly";
}

TEST_F(ResManagerTest, PatchLoadersSeeTheFullPath)
{
    std::string seen;
    // Notes LoadingPath while it decodes, since the name it is handed is just button.
    engine::Resources::RegisterLoader(AssetType::Record, [&seen](std::span<const std::byte> bytes, const std::string& name) {
        seen = engine::Resources::LoadingPath();
        return std::make_shared<engine::TextAsset>(name, std::vector<std::byte>(bytes.begin(), bytes.end()));
    });
    PatchText("fr_!_Audio_!_button", "button", "patched");
    auto asset = UResources::Load("fr/Audio/button", AssetType::Record);
    // The loader holds a reference to a local of this test, so it is taken out of the registry
    // before an assertion can end the test early.
    engine::Resources::RegisterLoader(AssetType::Record, nullptr);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Name(), "button");
    EXPECT_EQ(seen, "fr/Audio/button");
}

TEST_F(ResManagerTest, PatchFileWithoutTheAssetFallsBackToTheBuiltIn)
{
    Builtin("Audio/button.json", "builtin");
    // A readable archive with the wrong asset inside. The second load adds no warning of its own.
    PatchText("Audio_!_button", "other", "patched");
    engine::LogCapture log;
    EXPECT_EQ(TextOf(UResources::Load("Audio/button")), "builtin");
    EXPECT_EQ(TextOf(UResources::Load("Audio/button")), "builtin");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Audio_!_button gives no usable Audio/button"));
    EXPECT_EQ(UResources::Load("Audio/none"), nullptr);
}

TEST_F(ResManagerTest, DamagedPatchFileFallsBackToTheBuiltInAndWarnsOnce)
{
    Builtin("Audio/button.json", "builtin");
    auto bytes = engine::AssetArchive::Write({{"button", "json", Bytes("patched")}});
    // Flips all eight bits of the middle byte; the manager then treats the whole file as unusable.
    bytes[bytes.size() / 2] ^= std::byte{0xFF};
    Patch("Audio_!_button", bytes);
    Patch("UI_!_Junk", Bytes("not an archive at all"));
    engine::LogCapture log;
    EXPECT_EQ(TextOf(UResources::Load("Audio/button")), "builtin");
    EXPECT_EQ(TextOf(UResources::Load("Audio/button")), "builtin");
    EXPECT_EQ(UResources::Load("UI/Junk"), nullptr) << "no built-in to fall back to";
    // A third load, now asynchronous, falls back the same way. With three loads of one damaged
    // file and one of the other, the count stays at two.
    std::shared_ptr<engine::Asset> async;
    UResources::LoadAsync("Audio/button", [&](std::shared_ptr<engine::Asset> a) { async = a; });
    Frame();
    Frame();
    EXPECT_EQ(TextOf(async), "builtin");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2) << "one warning per damaged file";
    EXPECT_TRUE(ResManager::Ins().CachedObjects.empty());
}

TEST_F(ResManagerTest, AsyncLoadsOfOnePathShareOneLoadInCallOrder)
{
    PatchText("Audio_!_button", "button", "patched");
    auto& manager = ResManager::Ins();
    std::vector<std::pair<int, std::shared_ptr<engine::Asset>>> calls;
    UResources::LoadAsync("Audio/button", [&](std::shared_ptr<engine::Asset> a) { calls.emplace_back(1, a); });
    // The file is read when the load starts: removing it now changes nothing.
    fs::remove(root_ / "data" / "Update" / "Audio_!_button");
    UResources::LoadAsync("Audio/button", [&](std::shared_ptr<engine::Asset> a) { calls.emplace_back(2, a); });
    // One queue entry for the path, holding both callbacks: the second request joined the first
    // load instead of starting one that would miss the deleted file.
    ASSERT_EQ(manager.AsyncLoadingQueue.size(), 1u);
    EXPECT_EQ(manager.AsyncLoadingQueue.at("Audio/button")->size(), 2u);
    EXPECT_TRUE(calls.empty());
    Frame();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    ASSERT_TRUE(calls[0].second);
    EXPECT_EQ(calls[0].second, calls[1].second);
    EXPECT_EQ(TextOf(calls[0].second), "patched");
    EXPECT_TRUE(manager.AsyncLoadingQueue.empty());
    EXPECT_EQ(manager.CachedObjects.at("Audio/button"), calls[0].second);

    // Cached now: the callback runs before LoadAsync returns.
    bool called = false;
    UResources::LoadAsync("Audio/button", [&](std::shared_ptr<engine::Asset> a) {
        called = true;
        EXPECT_EQ(a, calls[0].second);
    });
    EXPECT_TRUE(called);
}

TEST_F(ResManagerTest, AsyncBuiltInLoadIsNotCached)
{
    Builtin("Audio/button.json", "builtin");
    std::string seen;
    UResources::LoadAsync("Audio/button", AssetType::Text, [&](std::shared_ptr<engine::Asset> a) { seen = TextOf(a); });
    Frame();
    EXPECT_EQ(seen, "builtin");
    EXPECT_TRUE(ResManager::Ins().CachedObjects.empty());
}

TEST_F(ResManagerTest, CallbackThatAsksAgainStartsAFreshLoad)
{
    Builtin("a.json", "1");
    int inner = 0;
    UResources::LoadAsync("a", [&](std::shared_ptr<engine::Asset>) {
        // A good answer adds 1 and a null one 100, so the final 1 means exactly one callback with
        // an asset.
        UResources::LoadAsync("a", [&](std::shared_ptr<engine::Asset> b) { inner += b ? 1 : 100; });
    });
    Frame();
    // The inner request must not join the list being served; the path therefore has to be out of
    // the queue before its callbacks run.
    EXPECT_EQ(inner, 0);
    Frame();
    EXPECT_EQ(inner, 1);
}

TEST_F(ResManagerTest, RescanKeepsTheCallbacksOfLoadsInFlight)
{
    Builtin("a.json", "1");
    int calls = 0;
    UResources::LoadAsync("a", [&](std::shared_ptr<engine::Asset> a) { calls += a ? 1 : 0; });
    // The rescan comes between the request and its answer and must leave AsyncLoadingQueue alone.
    ResManager::Ins().ReadDownloadDir();
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResManagerTest, CacheIsClearedOneFrameAfterASceneLoad)
{
    runtime_->Scenes().Register("Next", [](engine::Scene&) {});
    PatchText("Audio_!_button", "button", "patched");
    ASSERT_TRUE(UResources::Load("Audio/button"));
    auto& manager = ResManager::Ins();
    // LoadScene just asks for the change; the cache outlives it by one frame, so the new scene can
    // still take assets loaded before it from there.
    runtime_->Scenes().LoadScene("Next");
    Frame(); // the load happens at the end of this frame
    EXPECT_TRUE(manager.CachedObjects.contains("Audio/button")) << "still there for the new scene's first frame";
    Frame();
    EXPECT_TRUE(manager.CachedObjects.empty());
}

TEST_F(ResManagerTest, StreamingAssetsReadByFileUrlWithPatchOverride)
{
    WriteFile(root_ / "resources" / "StreamingAssets" / "language.txt", "zh");
    auto& manager = ResManager::Ins();
    EXPECT_EQ(manager.GetUpdatedStreamingAssetPath("language.txt"),
              "file://" + (root_ / "resources" / "StreamingAssets" / "language.txt").string());
    // The synchronous form returns a finished fetch; success or failure is read from error, not
    // from null.
    auto fetch = UResources::LoadStreamingAsset("language.txt");
    EXPECT_TRUE(fetch->isDone());
    EXPECT_EQ(fetch->error(), "");
    EXPECT_EQ(fetch->text(), "zh");

    Patch("language", Bytes("en"));
    // The manager has scanned already, so a later file counts after a rescan. It then replaces
    // language.txt whatever folder or extension is asked for.
    manager.ReadDownloadDir();
    EXPECT_EQ(UResources::LoadStreamingAsset("language.txt")->text(), "en");
    EXPECT_EQ(UResources::LoadStreamingAsset("sub/language.json")->text(), "en") << "folders and extension dropped";

    auto missing = UResources::LoadStreamingAsset("none.txt");
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->error().empty());
    // A path that climbs out of the folder or starts at the root gives an error, even where such a
    // file exists.
    for (const char* bad : {"../resources/x", "/etc/passwd"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UResources::LoadStreamingAsset(bad)->error().empty());
    }

    std::shared_ptr<fw::Fetch> async;
    UResources::LoadStreamingAssetAsync("language.txt", [&](std::shared_ptr<fw::Fetch> f) { async = f; });
    EXPECT_FALSE(async);
    Frame();
    ASSERT_TRUE(async);
    EXPECT_EQ(async->text(), "en");
}

TEST_F(ResManagerTest, PictureCacheFileNamesAreStableSignedHashes)
{
    // FNV-1a 32: fixed values, so files cached in one run are found in the next.
    EXPECT_EQ(ResManager::StableHash(""), static_cast<std::int32_t>(2166136261u));
    // 0xE40C292C is 3826002220; read as a signed 32-bit number it is 3826002220 - 4294967296 =
    // -468965076, the file name in the next check.
    EXPECT_EQ(ResManager::StableHash("a"), static_cast<std::int32_t>(0xE40C292Cu));
    EXPECT_EQ(ResManager::CacheFilePath("/c/", "a"), "/c/-468965076");
    EXPECT_EQ(ResManager::CacheFilePath("/c/", "foobar"), "/c/-1080231576");
}

TEST_F(ResManagerTest, SaveLoadAndRemoveCachedPicture)
{
    // Ends in a slash because the hash is put right behind dir, as in /c/-468965076.
    const std::string dir = (root_ / "data" / "pics").string() + "/";
    const std::string url = "https://ads.example.invalid/banner.png";
    // Filled by hand with Succeed, so no download takes place.
    fw::Fetch fetched(url);
    fetched.Succeed(Bytes("first"));
    EXPECT_TRUE(UResources::SaveAsset(dir, url, fetched));
    const auto file = ResManager::CacheFilePath(dir, url);
    ASSERT_TRUE(fs::exists(file));

    fw::Fetch second(url);
    second.Succeed(Bytes("second"));
    EXPECT_TRUE(UResources::SaveAsset(dir, url, second)) << "an existing file still answers true";
    auto cached = UResources::LoadAsset(dir, url);
    EXPECT_EQ(cached->error(), "");
    EXPECT_EQ(cached->text(), "first") << "and is left unchanged";
    EXPECT_EQ(cached->url(), "file:///" + file);

    std::shared_ptr<fw::Fetch> async;
    UResources::LoadAssetAsync(dir, url, [&](std::shared_ptr<fw::Fetch> f) { async = f; });
    Frame();
    ASSERT_TRUE(async);
    EXPECT_EQ(async->text(), "first");

    EXPECT_TRUE(UResources::RemoveAsset(dir, url));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(UResources::RemoveAsset(dir, url)) << "removing nothing is fine";
}

TEST_F(ResManagerTest, RemotePicturesMustBeWebAddresses)
{
    const std::string dir = (root_ / "data" / "pics").string() + "/";
    // A file that exists, so the error comes from the kind of address and not from a missing file.
    WriteFile(root_ / "secret.txt", "secret");
    const std::string url = "file://" + (root_ / "secret.txt").string();
    auto fetch = UResources::LoadAsset(dir, url);
    EXPECT_TRUE(fetch->isDone());
    EXPECT_FALSE(fetch->error().empty());
    EXPECT_TRUE(fetch->bytes().empty());
}

TEST_F(ResManagerTest, SceneArchivesAnswerReqScene)
{
    Patch("Game", engine::AssetArchive::Write({{"Game", "scene", Bytes("{}")}}));
    Patch("Other", engine::AssetArchive::Write({{"Else", "scene", Bytes("{}")}}));
    runtime_->Scenes().Register("Menu", [](engine::Scene&) {});
    auto& manager = ResManager::Ins();
    EXPECT_TRUE(UResources::ReqScene("Game"));
    EXPECT_TRUE(manager.CachedSceneBundles.contains("Game"));
    EXPECT_FALSE(UResources::ReqScene("Other")) << "its scene has another name";
    EXPECT_TRUE(UResources::ReqScene("Menu")) << "a built-in scene";
    EXPECT_FALSE(UResources::ReqScene("Nowhere"));
    std::vector<bool> answers;
    UResources::ReqSceneAsync("Game", [&](bool ok) { answers.push_back(ok); });
    // Pushes the negated answer, so true then false shows both that each got true and that they
    // ran in call order.
    UResources::ReqSceneAsync("Game", [&](bool ok) { answers.push_back(!ok); });
    // Game is already in CachedSceneBundles, yet the answer waits for a frame, unlike LoadAsync
    // with a cached asset.
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

} // namespace
