#include "engine/render/offscreen/OffscreenBackend.hpp"

#include "DemoScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiScene.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Pixel
{
    int r, g, b, a;
};

Pixel At(const engine::render::Picture& p, int x, int y)
{
    auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width()) + static_cast<std::size_t>(x)) * 4;
    const auto& px = p.pixels();
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

void ExpectColour(const engine::render::Picture& p, int x, int y, int r, int g, int b)
{
    Pixel px = At(p, x, y);
    EXPECT_NEAR(px.r, r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(px.g, g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(px.b, b, 2) << "at " << x << "," << y;
}

int DarkPixels(const engine::render::Picture& p, const engine::Rect& box)
{
    int dark = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            Pixel px = At(p, x, y);
            if (px.r + px.g + px.b < 3 * 100) {
                ++dark;
            }
        }
    }
    return dark;
}

class OffscreenBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {1080, 1920});
        ASSERT_NE(backend, nullptr);
        system = std::make_unique<engine::render::RenderSystem>(
            *backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); });
    }
    void TearDown() override { system.reset(); }

    engine::Runtime runtime;
    std::unique_ptr<engine::render::Backend> backend;
    std::unique_ptr<engine::render::RenderSystem> system;
};

TEST_F(OffscreenBackendTest, DemoSceneRendersToAPngWithTheExpectedPixels)
{
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    auto layout = demo::BuildDemoScene();
    runtime.Frame(1.0f / 60);
    std::filesystem::path file = std::filesystem::path(RENDER_TEST_OUTPUT_DIR) / "demo_scene.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(engine::render::SaveScreenshot(file));
    auto shot = engine::render::Picture::Load(file);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 1080);
    ASSERT_EQ(shot->height(), 1920);

    ExpectColour(*shot, 4, 4, 0xF4, 0xF6, 0xFA);       // page background
    ExpectColour(*shot, 1070, 1900, 0xF4, 0xF6, 0xFA);
    auto& swatch = layout.errorSwatch;
    ExpectColour(*shot, static_cast<int>(swatch.x + swatch.width / 2), static_cast<int>(swatch.y + swatch.height / 2),
                 0xD9, 0x3A, 0x3F);
    ExpectColour(*shot, static_cast<int>(swatch.x + 2), static_cast<int>(swatch.y + 2), 0xD9, 0x3A, 0x3F);
    // Text is drawn as dark glyph pixels on the white card, in each language.
    EXPECT_GT(DarkPixels(*shot, layout.englishText), 2000);
    EXPECT_GT(DarkPixels(*shot, layout.chineseText), 2000);
    // The card's inside is white between the lines of text.
    ExpectColour(*shot, 48 + 20, 180 + 300, 0xFF, 0xFF, 0xFF);
    // The rounded card leaves its very corner to the page.
    ExpectColour(*shot, 49, 181, 0xF4, 0xF6, 0xFA);
    // Nearest filtering keeps the QR modules hard: the first module is black, the gap after the
    // finder's ring white, with nothing in between.
    auto& qr = layout.qrCode;
    float module = qr.width / 21;
    ExpectColour(*shot, static_cast<int>(qr.x + module * 0.5f), static_cast<int>(qr.y + module * 0.5f), 0, 0, 0);
    ExpectColour(*shot, static_cast<int>(qr.x + module * 1.5f), static_cast<int>(qr.y + module * 1.5f), 255, 255, 255);
}

TEST_F(OffscreenBackendTest, UnchangedLabelsAreNotRasterisedAgain)
{
    auto layout = demo::BuildDemoScene();
    runtime.Frame(1.0f / 60);
    auto first = backend->renderer().Stats();
    EXPECT_GT(first.textRasterised, 5u);

    system->DrawNow();
    auto second = backend->renderer().Stats();
    EXPECT_EQ(second.textRasterised, first.textRasterised);
    EXPECT_GT(second.textDrawn, first.textDrawn);

    // Colour is a tint, not part of the cached texture.
    layout.english->SetColor(engine::Color::FromHex("#D93A3F"));
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(backend->renderer().Stats().textRasterised, first.textRasterised);

    layout.english->SetText("Changed");
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(backend->renderer().Stats().textRasterised, first.textRasterised + 1);
}

TEST(OffscreenBackendCreate, RejectsBadSizes)
{
    engine::Runtime runtime;
    engine::LogCapture capture;
    EXPECT_EQ(engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {0, 100}), nullptr);
    EXPECT_EQ(engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {-5, -5}), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bad surface size"));
}

} // namespace
