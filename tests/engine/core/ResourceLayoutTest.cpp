/*
 * Checks which resource folder engine::Application::FindResources picks, given the path of the
 * program and the folders that exist on disk. The fixture lays out a small tree in the temporary
 * directory, Layout describes it with only the executable path varying, and the tests compare the
 * returned path with the expected one. Folders must be made before FindResources is called,
 * because their presence is what separates the cases.
 */
#include "engine/core/Application.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A scratch tree holding an installed prefix, a build tree and a source tree side by side.
class ResourceLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("resource-layout-" + std::to_string(::getpid()));
        // A folder left over from an earlier run under the same process id would look like an
        // installed copy.
        fs::remove_all(root);
        fs::create_directories(root / "source" / "resources");
        fs::create_directories(root / "source" / "build" / "app");
        fs::create_directories(root / "prefix" / "bin");
    }
    void TearDown() override { fs::remove_all(root); }

    engine::Application::ResourceLayout Layout(const fs::path& exe) const
    {
        // The program file itself is not created, only named. For prefix/bin/game, "../share" plus
        // the identifier leads to prefix/share/org.example.game.
        return {.executable = exe,
                .relativeData = "../share",
                .installedData = root / "usr" / "share",
                .buildTree = root / "source" / "build",
                .sourceResources = root / "source" / "resources",
                .identifier = "org.example.game"};
    }
    void Make(const fs::path& folder) const { fs::create_directories(root / folder); }

    fs::path root;
};

TEST_F(ResourceLayoutTest, EachKindOfInstallationFindsItsOwnCopy)
{
    struct Case
    {
        const char* what;
        fs::path exe;            // under root
        std::vector<fs::path> made; // folders that exist besides the defaults
        fs::path expected;       // under root
    };
    const Case cases[] = {
        {"installed: the copy beside the program", "prefix/bin/game", {"prefix/share/org.example.game"},
         "prefix/share/org.example.game"},
        {"installed and the configured prefix also holds one: still its own",
         "prefix/bin/game",
         {"prefix/share/org.example.game", "usr/share/org.example.game"},
         "prefix/share/org.example.game"},
        {"a lone program: the configured prefix", "prefix/bin/game", {"usr/share/org.example.game"},
         "usr/share/org.example.game"},
        {"in its build tree: the source tree, never an installed copy", "source/build/app/game",
         {"usr/share/org.example.game"}, "source/resources"},
        {"a program beside a resources folder", "portable/game", {"portable/resources"}, "portable/resources"},
        {"nothing anywhere: the source tree as the last word", "elsewhere/game", {}, "source/resources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a bare tree. If prefix/share/org.example.game survived from the first
        // case, the lone program in the third would find it instead of the usr/share copy.
        TearDown();
        SetUp();
        for (const auto& folder : c.made) {
            Make(folder);
        }
        EXPECT_EQ(engine::Application::FindResources(Layout(root / c.exe)), (root / c.expected).lexically_normal());
    }
}

TEST_F(ResourceLayoutTest, ABuildTreeNamedLikeAPrefixOfAnotherFolderIsNotInside)
{
    // "build-other" starts with "build" but is not inside it.
    Make("usr/share/org.example.game");
    // A plain text comparison would take build-other for part of build and answer
    // source/resources.
    auto found = engine::Application::FindResources(Layout(root / "source" / "build-other" / "game"));
    EXPECT_EQ(found, root / "usr" / "share" / "org.example.game");
}

} // namespace
