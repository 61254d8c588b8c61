/*
 * Checks that a picture stores four bytes per pixel, moves its version forward when changed and
 * has an id of its own. Bad input ends in a logged warning, not an exception: short buffers are
 * filled up and unreadable files give null, through Picture::Load and Sprite::Load alike.
 */
#include "engine/render/Picture.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Sprite.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(PictureTest, PixelsAndVersions)
{
    engine::render::Picture p(3, 2);
    EXPECT_EQ(p.pixels().size(), 24u);
    auto before = p.version();
    p.SetPixel(2, 1, 10, 20, 30, 40);
    p.SetPixel(5, 5, 1, 1, 1); // outside: ignored
    p.Touch();
    EXPECT_GT(p.version(), before);
    // Pixel (2, 1) starts at byte (1 * 3 + 2) * 4 = 20, so 23 holds its fourth value, 40.
    EXPECT_EQ(p.pixels()[20], 10);
    EXPECT_EQ(p.pixels()[23], 40);
    engine::render::Picture q(1, 1);
    EXPECT_NE(p.id(), q.id());
}

TEST(PictureTest, WrongBufferSizeIsPaddedAndLogged)
{
    engine::LogCapture capture;
    engine::render::Picture p(4, 4, std::vector<std::uint8_t>(10, 255));
    EXPECT_EQ(p.pixels().size(), 64u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "padding"));
}

TEST(PictureTest, DamagedOrMissingFilesGiveNull)
{
    engine::LogCapture capture;
    auto dir = std::filesystem::temp_directory_path() / "render-picture-test";
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the bytes are on disk before Load reads them.
        std::ofstream out(dir / "broken.png", std::ios::binary);
        out << "\x89PNG\r\n\x1a\n this is not a png";
    }
    EXPECT_EQ(engine::render::Picture::Load(dir / "broken.png"), nullptr);
    EXPECT_EQ(engine::render::Picture::Load(dir / "missing.png"), nullptr);
    EXPECT_GE(capture.Count(engine::LogLevel::Warning), 2);

    engine::Runtime runtime;
    engine::Application::Configure({.resourcesPath = dir});
    EXPECT_EQ(engine::Sprite::Load("broken"), nullptr);
    EXPECT_EQ(engine::Sprite::Load("nothing/here"), nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
