/*
 * Renders images and text into an offscreen frame and reads the pixels back, to show that a
 * graphic's tint multiplies its own colour when it is drawn and leaves the stored colour alone.
 * The fixture builds a backend, a render system and one root canvas; tests hang stretched children
 * under that root, set a tint, draw, and compare channels. The last test never looks at pixels: it
 * watches the runtime's redraw request to show that assigning an equal tint costs nothing.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Backend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiScene.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using engine::Color;

// A 200 x 200 offscreen frame with a black page: what a graphic's pixels come out as.
class GraphicTintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        backend = engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {200, 200});
        ASSERT_NE(backend, nullptr);
        system = std::make_unique<engine::render::RenderSystem>(
            *backend, [](engine::render::Renderer& r) { engine::UiScene::Draw(r); }, engine::render::Rgba{0, 0, 0, 1});
        auto& canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(canvas);
        canvas.AddComponent<engine::Canvas>();
        root = &canvas;
    }
    void TearDown() override
    {
        // The render system was built on *backend, so it goes while the backend still exists.
        system.reset();
        engine::Log::SetStderrEnabled(true);
    }

    engine::GameObject& Child(const char* name)
    {
        auto& object = engine::GameObject::Create(name, root);
        engine::RectTransform::Of(object).StretchToParent();
        return object;
    }

    std::array<int, 3> PixelAt(int x, int y)
    {
        system->DrawNow();
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(static_cast<engine::render::sdl::SdlRenderer&>(backend->renderer()).ReadPixels(w, h, rgba));
        // Rows are packed without gaps at four bytes a pixel, so (100, 100) in a frame 200 wide
        // starts at byte (100 * 200 + 100) * 4 = 80400. Alpha is read but not returned.
        auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    engine::Runtime runtime;
    std::unique_ptr<engine::render::Backend> backend;
    std::unique_ptr<engine::render::RenderSystem> system;
    engine::GameObject* root = nullptr;
};

void ExpectNear(std::array<int, 3> actual, std::array<int, 3> expected)
{
    // Halving 255 gives 127.5, which may land on either side, so two steps of slack are allowed
    // per channel.
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(actual[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)], 2) << "channel " << k;
    }
}

TEST_F(GraphicTintTest, TintMultipliesTheColourOfEveryImageKindAtDrawTime)
{
    struct Case
    {
        const char* what;
        bool rounded;
        Color tint;
        std::array<int, 3> expected;
    };
    // Each expected value is image colour * tint * alpha * 255 over the black page. Half alpha
    // therefore gives the same pixels as half grey: 128 * 0.5 = 64.
    const Case cases[] = {
        {"plain, no tint", false, Color::white(), {255, 128, 64}},
        {"plain, half red", false, {0.5f, 1, 1, 1}, {128, 128, 64}},
        {"rounded, grey", true, {0.5f, 0.5f, 0.5f, 1}, {128, 64, 32}},
        {"rounded, half alpha", true, {1, 1, 1, 0.5f}, {128, 64, 32}},
        {"plain, transparent", false, {1, 1, 1, 0}, {0, 0, 0}},
    };
    auto& object = Child("Image");
    auto& image = object.AddComponent<engine::Image>();
    const Color colour{1, 128.0f / 255, 64.0f / 255, 1};
    image.SetColor(colour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One image serves all the cases, so the shape is set on each pass; otherwise a plain case
        // after a rounded one would keep the corners.
        if (c.rounded) {
            image.SetRounded(20);
        } else {
            image.SetType(engine::Image::Type::Simple);
        }
        image.SetTintColor(c.tint);
        ExpectNear(PixelAt(100, 100), c.expected);
        EXPECT_EQ(image.color(), colour);
        EXPECT_EQ(image.tintColor(), c.tint);
    }
}

TEST_F(GraphicTintTest, TextGlyphsTakeTheTint)
{
    auto& object = Child("Label");
    auto& text = object.AddComponent<engine::Text>();
    text.SetText("HHHH");
    text.SetFontSize(60);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(Color::white());
    text.SetTintColor({1, 0, 0, 1});
    system->DrawNow();
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(static_cast<engine::render::sdl::SdlRenderer&>(backend->renderer()).ReadPixels(w, h, rgba));
    int red = 0;
    int other = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Glyph edges blend into the black page as darker reds. Those count in neither total,
        // while green or blue above 20 would betray a pixel drawn without the tint.
        if (rgba[i] > 200 && rgba[i + 1] < 20 && rgba[i + 2] < 20) {
            ++red;
        } else if (rgba[i + 1] > 20 || rgba[i + 2] > 20) {
            ++other;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_EQ(other, 0) << "no untinted glyph pixel";
}

TEST_F(GraphicTintTest, SettingTheSameTintAsksForNoRedraw)
{
    auto& image = Child("Image").AddComponent<engine::Image>();
    // Creating the image may itself have asked for a redraw. One frame and one take clear that, so
    // the later answers depend on the tint alone.
    runtime.Frame(1.0f / 60);
    (void)runtime.TakeRedrawRequest();
    // White is what the image starts with, so this is already a repeated value.
    image.SetTintColor(Color::white());
    EXPECT_FALSE(runtime.TakeRedrawRequest());
    image.SetTintColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(runtime.TakeRedrawRequest());
    image.SetTintColor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_FALSE(runtime.TakeRedrawRequest());
}

} // namespace
