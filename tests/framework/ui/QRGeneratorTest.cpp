/*
 * Checks generated QR images, first by size and single pixels, then by having zbarimg read a saved
 * PNG back. The second test is skipped where that program is not installed.
 */
#include "framework/ui/widgets/QRGenerator.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/sdl/SdlImageIo.hpp"
#include "tests/support/Zbar.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(QRGeneratorTest, VersionOneIs580PixelsWithQuietZoneAndBlackOnWhite)
{
    auto p = fw::QRGenerator::EncodeString("hello");
    ASSERT_NE(p, nullptr);
    // A version 1 code has 21 modules a side. Four quiet modules on each side add 8, and at 20
    // pixels a module that makes 29 * 20 = 580.
    EXPECT_EQ(p->width(), (21 + 8) * 20);
    EXPECT_EQ(p->height(), 580);
    const auto& px = p->pixels();
    // Four bytes per pixel; only the first channel is read, which is enough to tell black from
    // white.
    auto at = [&](int x, int y) { return px[(static_cast<std::size_t>(y) * 580 + x) * 4]; };
    EXPECT_EQ(at(79, 79), 255) << "quiet zone is light";
    // The quiet zone takes 4 * 20 = 80 pixels, so the first module spans pixels 80 to 99.
    EXPECT_EQ(at(80, 80), 0) << "finder pattern's corner module is dark, top left";
    EXPECT_EQ(at(99, 99), 0);
}

TEST(QRGeneratorTest, ZbarReadsBackTheText)
{
    if (!tests::HasZbar()) {
        GTEST_SKIP() << "zbarimg is not installed";
    }
    engine::Log::SetStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "fwui-qr";
    std::filesystem::create_directories(dir);
    struct Case
    {
        std::string text;
        fw::QRGenerator::ErrorCorrectionLevel level;
    };
    for (const Case& c : {Case{"https://example.com/sudoku?id=42", fw::QRGenerator::ErrorCorrectionLevel::L},
                          Case{"数独 Sudoku", fw::QRGenerator::ErrorCorrectionLevel::H}}) {
        SCOPED_TRACE(c.text);
        auto p = fw::QRGenerator::EncodeString(c.text, engine::Color(0.1f, 0.2f, 0.4f), engine::Color::white(),
                                               c.level);
        ASSERT_NE(p, nullptr);
        const auto file = dir / "qr.png";
        ASSERT_TRUE(engine::render::sdl::SavePngRgba(file, p->width(), p->height(), p->pixels()));
        EXPECT_EQ(tests::ReadBarcode(file), c.text);
    }
    std::filesystem::remove_all(dir);
    engine::Log::SetStderrEnabled(true);
}

} // namespace
