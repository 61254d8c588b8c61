/*
 * Checks the order in which a resource name is tried for a set language: its own folder, en/, then
 * plain, with no en/ step for asynchronous loads and streaming assets. Each test sets the folder
 * with SetCurrentPath and then loads; the patch files and the object cache of ResManager sit below
 * this lookup. Asynchronous answers arrive while frames run.
 */
#include "framework/resources/LResources.hpp"

#include "ResourceFixture.hpp"

namespace {

namespace fs = std::filesystem;

using fw::LResources;

class LResourcesTest : public fwtest::ResourceFixture
{
};

struct FallbackCase
{
    const char* prefix;                 // current language folder
    std::vector<std::string> present;   // which of lang/, en/, plain exist
    std::string syncResult;
    std::string asyncResult;
};

TEST_F(LResourcesTest, FallbackOrders)
{
    const FallbackCase cases[] = {
        {"fr/", {"fr/", "en/", ""}, "fr/", "fr/"},
        {"fr/", {"en/", ""}, "en/", ""}, // the asynchronous form has no English step
        {"fr/", {"en/"}, "en/", "<none>"},
        {"fr/", {""}, "", ""},
        {"de/", {"de/"}, "de/", "de/"},
        {"", {"en/", ""}, "", ""}, // unkonwn: the plain path is tried first
        {"", {"en/"}, "en/", "<none>"},
        {"fr/", {}, "<none>", "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " with " + std::to_string(c.present.size()) + " files");
        // The files of the former row must go, or they would answer in this one.
        fs::remove_all(root_ / "resources");
        for (const auto& folder : c.present) {
            Builtin(folder + "UI/HallBoard.json", folder);
        }
        LResources::SetCurrentPath(c.prefix);
        EXPECT_EQ(TextOf(LResources::Load("UI/HallBoard")), c.syncResult);
        std::string async = "<not called>";
        LResources::LoadAsync("UI/HallBoard", [&](std::shared_ptr<engine::Asset> a) { async = TextOf(a); });
        for (int i = 0; i < 3; ++i) {
            Frame();
        }
        EXPECT_EQ(async, c.asyncResult);
    }
}

TEST_F(LResourcesTest, PatchFilesTakePartInTheFallback)
{
    // _!_ in a patch file name stands for /, so the patch is en/Audio/button and beats the plain
    // built-in once fr/ has missed.
    Builtin("Audio/button.json", "plain");
    PatchText("en_!_Audio_!_button", "button", "english patch");
    fw::ResManager::Ins().ReadDownloadDir();
    LResources::SetCurrentPath("fr/");
    EXPECT_EQ(TextOf(LResources::Load("Audio/button")), "english patch");
    // Patch file names hold no "/", so of the three names only the plain one can match.
    EXPECT_EQ(LResources::ReqFile("en_!_Audio_!_button")->name, "en_!_Audio_!_button");
    EXPECT_FALSE(LResources::ReqFile("nothing"));
}

TEST_F(LResourcesTest, TypedLoadIsACastError)
{
    Builtin("en/ScriptText.json", "{}");
    LResources::SetCurrentPath("en/");
    EXPECT_TRUE(LResources::Load<engine::TextAsset>("ScriptText"));
    EXPECT_EQ(LResources::Load<engine::TextAsset>("Missing"), nullptr);
    struct Other : engine::Asset
    {
        using Asset::Asset;
    };
    // Put straight into the cache under its path, so Load finds an object that is no TextAsset. A
    // missing asset gives null, a wrong type throws.
    fw::ResManager::Ins().CachedObjects["Odd"] = std::make_shared<Other>("Odd");
    LResources::SetCurrentPath("");
    EXPECT_THROW((void)LResources::Load<engine::TextAsset>("Odd"), std::bad_cast);
}

TEST_F(LResourcesTest, StreamingAssetTriesTheLanguageFolderThenThePlainName)
{
    WriteFile(root_ / "resources" / "StreamingAssets" / "words.txt", "plain");
    WriteFile(root_ / "resources" / "StreamingAssets" / "en" / "words.txt", "english");
    LResources::SetCurrentPath("fr/");
    EXPECT_EQ(LResources::LoadStreamingAsset("words.txt")->text(), "plain") << "no English step";
    LResources::SetCurrentPath("en/");
    EXPECT_EQ(LResources::LoadStreamingAsset("words.txt")->text(), "english");
    LResources::SetCurrentPath("fr/");
    std::string async;
    // No fr/ copy exists; the two frames give the plain name its turn.
    LResources::LoadStreamingAssetAsync("words.txt", [&](std::shared_ptr<fw::Fetch> f) { async = f->text(); });
    Frame();
    Frame();
    EXPECT_EQ(async, "plain");
}

} // namespace
