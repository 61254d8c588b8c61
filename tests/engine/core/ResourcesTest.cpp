/*
 * Exercises resource lookup against real files in a temporary folder: paths without extension, the
 * loader chosen by asset type, refused paths, throwing loaders, delayed answers and the path seen
 * during a load. The fixture points Application at that folder and clears the loaders, so a test
 * has just the ones it registers. A loader receives the file's bytes and the asset's name, and its
 * result comes back from Load or, with LoadAsync, through a callback run by Runtime::Frame.
 * Configuration and loaders are reached through static calls and outlive a test, which is why
 * TearDown resets both.
 */
#include "engine/core/Resources.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using engine::AssetType;
using engine::Resources;

// An asset that remembers the type its loader was registered for, so a test can tell which loader
// answered.
class Blob : public engine::Asset
{
public:
    Blob(std::string name, AssetType kind, std::size_t size) : Asset(std::move(name)), kind(kind), size(size) {}
    AssetType kind;
    std::size_t size;
};

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() / ("res-core-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "resources");
        engine::Application::Configure({.dataPath = root_ / "data", .resourcesPath = root_ / "resources"});
        engine::Log::SetStderrEnabled(false);
        // Registering null leaves a type without a loader. Text is not in the list: text files
        // load here with no loader registered by the tests.
        for (auto type : {AssetType::Picture, AssetType::Audio, AssetType::Font, AssetType::Template, AssetType::Record}) {
            Resources::RegisterLoader(type, nullptr);
        }
    }
    void TearDown() override
    {
        // Loaders may hold references to a test's locals, such as the vector captured in the last
        // test, so they must be gone before another test loads anything.
        for (auto type : {AssetType::Picture, AssetType::Audio, AssetType::Font, AssetType::Template, AssetType::Record}) {
            Resources::RegisterLoader(type, nullptr);
        }
        engine::Application::Configure({});
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& content)
    {
        auto file = root_ / "resources" / relative;
        // An ofstream does not create missing folders, so the parent has to exist first.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and a following Load sees all of it. Binary mode keeps the bytes exactly as
        // given.
        std::ofstream(file, std::ios::binary) << content;
    }
    static void RegisterBlob(AssetType type)
    {
        Resources::RegisterLoader(type, [type](std::span<const std::byte> bytes, const std::string& name) {
            return std::make_shared<Blob>(name, type, bytes.size());
        });
    }
    fs::path root_;
};

TEST_F(ResourcesTest, TextLoadsByPathWithoutExtension)
{
    Write("Hard/1200.json", "{\"a\":1}");
    Write("en/ScriptText.txt", "\xEF\xBB\xBFhello");
    auto json = std::dynamic_pointer_cast<engine::TextAsset>(Resources::Load("Hard/1200", AssetType::Text));
    ASSERT_TRUE(json);
    EXPECT_EQ(json->text(), "{\"a\":1}");
    EXPECT_EQ(json->Name(), "1200");
    // With no type given, the file's own kind decides, and a .txt file becomes a TextAsset.
    auto txt = std::dynamic_pointer_cast<engine::TextAsset>(Resources::Load("en/ScriptText"));
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), "hello"); // the byte order mark is not text
}

TEST_F(ResourcesTest, FileKindDecidesWhatAPathCanBecome)
{
    Write("UI/HallBoard.json", "{}");
    Write("Audio/sound_win.wav", "RIFF....");
    Write("UI/Icons/star.png", "\x89PNG");
    Write("Fonts/Main.ttf", "ttf!");
    RegisterBlob(AssetType::Picture);
    RegisterBlob(AssetType::Audio);
    RegisterBlob(AssetType::Template);

    struct Case
    {
        const char* path;
        AssetType type;
        bool found;
        AssetType kind; // of the Blob, when not a text
    };
    // The requested type has to fit the file and have a loader. Audio/sound_win answers to Any and
    // Audio, but asking for Text gives null although the file exists.
    const Case cases[] = {
        {"UI/HallBoard", AssetType::Template, true, AssetType::Template},
        {"UI/HallBoard", AssetType::Picture, false, AssetType::Any},
        {"UI/HallBoard", AssetType::Record, false, AssetType::Any}, // no Record loader
        {"Audio/sound_win", AssetType::Any, true, AssetType::Audio},
        {"Audio/sound_win", AssetType::Audio, true, AssetType::Audio},
        {"Audio/sound_win", AssetType::Text, false, AssetType::Any},
        {"UI/Icons/star", AssetType::Picture, true, AssetType::Picture},
        {"Fonts/Main", AssetType::Font, false, AssetType::Any}, // no Font loader
        {"Audio/missing", AssetType::Audio, false, AssetType::Any},
    };
    engine::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as " + std::to_string(static_cast<int>(c.type)));
        auto asset = Resources::Load(c.path, c.type);
        // Stops at the first mismatch, so an unexpected null or an unexpected asset is reported
        // under its own case.
        ASSERT_EQ(asset != nullptr, c.found);
        if (asset) {
            auto blob = std::dynamic_pointer_cast<Blob>(asset);
            ASSERT_TRUE(blob);
            EXPECT_EQ(blob->kind, c.kind);
        }
    }
    EXPECT_TRUE(log.Lines().empty()) << "a miss is not worth a log line";
}

TEST_F(ResourcesTest, PathsCannotLeaveTheStore)
{
    Write("inside.txt", "in");
    // Placed one level above the resources folder, so "../outside" names a file that really exists
    // and a null result means refusal, not a miss.
    std::ofstream(root_ / "outside.txt") << "secret";
    // Paths are judged as written, without being normalised first: "./inside" and "UI/../inside"
    // would both come down to inside.txt, yet both are refused.
    for (const char* path : {"../outside", "/etc/passwd", "./inside", "a//inside", "", "..", "UI/../inside",
                             "UI\\..\\inside", "inside/"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::IsSafePath(path));
        EXPECT_EQ(Resources::Load(path), nullptr);
    }
    // The plain spelling still loads, so the refusals above come from the form of the path.
    EXPECT_TRUE(Resources::Load("inside"));
}

TEST_F(ResourcesTest, ThrowingLoaderIsAWarningNotACrash)
{
    Write("Audio/bad.ogg", "junk");
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void and not fit a loader.
    Resources::RegisterLoader(AssetType::Audio, [](std::span<const std::byte>, const std::string&) -> std::shared_ptr<engine::Asset> {
        throw std::runtime_error("not an ogg stream");
    });
    engine::LogCapture log;
    EXPECT_EQ(Resources::Load("Audio/bad", AssetType::Audio), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not an ogg stream"));
}

TEST_F(ResourcesTest, LoadAsyncCompletesOnALaterFrame)
{
    engine::Runtime runtime;
    Write("Daily/2026-3.json", "[1]");
    std::vector<std::string> seen;
    Resources::LoadAsync("Daily/2026-3", AssetType::Text, [&](std::shared_ptr<engine::Asset> asset) {
        seen.push_back(asset ? asset->Name() : "none");
    });
    Resources::LoadAsync("Daily/missing", AssetType::Text, [&](std::shared_ptr<engine::Asset> asset) {
        seen.push_back(asset ? asset->Name() : "none");
    });
    EXPECT_TRUE(seen.empty()) << "never answered inside the call";
    runtime.Frame(1.0f / 60);
    // Both answers arrive in the first frame, in the order they were asked for, and the missing
    // file still gets its callback, with null.
    EXPECT_EQ(seen, (std::vector<std::string>{"2026-3", "none"}));
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(seen.size(), 2u) << "answered once";
}

TEST_F(ResourcesTest, LoadAsyncStartedInsideAFrameWaitsForTheNextOne)
{
    engine::Runtime runtime;
    Write("a.txt", "x");
    int calls = 0;
    // The hook runs in the middle of a frame, so the load is requested while that frame is still
    // under way.
    int id = runtime.AddSystem(engine::FrameSystem::PointerAndKeys, [&] {
        // Limits the hook to one request. It is made in frame 1 and answered in frame 2, so calls
        // is 0 after the first Frame and 1 after the second.
        if (engine::Time::frameCount() == 1) {
            Resources::LoadAsync("a", AssetType::Any, [&](std::shared_ptr<engine::Asset> asset) {
                EXPECT_TRUE(asset);
                EXPECT_EQ(engine::Time::frameCount(), 2);
                ++calls;
            });
        }
    });
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(calls, 0);
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(calls, 1);
    // The hook refers to calls, which is destroyed before runtime because it was declared later.
    runtime.RemoveSystem(id);
}

} // namespace

namespace {

TEST_F(ResourcesTest, LoadersSeeTheFullPathWhileAssetsKeepTheLastComponent)
{
    Write("fr/UI/Cell.json", "{}");
    Write("UI/GameBoard.json", "{}");
    std::vector<std::pair<std::string, std::string>> seen; // (name, loading path)
    // This loader is entered twice. GameBoard records its path and loads Cell, which runs the same
    // lambda and records its own; control then returns to GameBoard, which adds the "after" entry.
    // That gives the three pairs expected below, in that order.
    Resources::RegisterLoader(AssetType::Template, [&seen](std::span<const std::byte>, const std::string& name) {
        seen.emplace_back(name, Resources::LoadingPath());
        // A nested load (an include) has its own path and gives the outer one back after.
        if (name == "GameBoard") {
            EXPECT_NE(Resources::Load("fr/UI/Cell", AssetType::Template), nullptr);
            seen.emplace_back("after", Resources::LoadingPath());
        }
        return std::make_shared<Blob>(name, AssetType::Template, 0);
    });
    auto asset = Resources::Load("UI/GameBoard", AssetType::Template);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Name(), "GameBoard");
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"GameBoard", "UI/GameBoard"}, {"Cell", "fr/UI/Cell"}, {"after", "UI/GameBoard"}}));
    // Outside a load the path is empty again.
    EXPECT_EQ(Resources::LoadingPath(), "");
    {
        // The scope sets the path by hand, without a load, and its end at the closing brace
        // restores the empty one.
        Resources::LoadingScope scope("Update/x");
        EXPECT_EQ(Resources::LoadingPath(), "Update/x");
    }
    EXPECT_EQ(Resources::LoadingPath(), "");
}

} // namespace
