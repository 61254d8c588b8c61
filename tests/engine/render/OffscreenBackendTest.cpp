#include "engine/render/offscreen/OffscreenBackend.hpp"

#include "DemoScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Picture.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/render/sdl/SdlRenderer.hpp"
#include "engine/ui/UiScene.hpp"
#include "tests/support/ExpectLogError.hpp"

#include <gtest/gtest.h>

#include <cmath>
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

// Pixels within `tolerance` of a colour in a box.
int PixelsNear(const engine::render::Picture& p, const engine::Rect& box, engine::Color colour, int tolerance = 12)
{
    int r = static_cast<int>(std::lround(colour.r * 255));
    int g = static_cast<int>(std::lround(colour.g * 255));
    int b = static_cast<int>(std::lround(colour.b * 255));
    int count = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            Pixel px = At(p, x, y);
            if (std::abs(px.r - r) <= tolerance && std::abs(px.g - g) <= tolerance && std::abs(px.b - b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// How many rows of a box hold at least one dark pixel.
int DarkRows(const engine::render::Picture& p, const engine::Rect& box)
{
    int rows = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        rows += DarkPixels(p, {box.x, static_cast<float>(y), box.width, 1}) > 0 ? 1 : 0;
    }
    return rows;
}

void ExpectColour(const engine::render::Picture& p, int x, int y, engine::Color colour)
{
    ExpectColour(p, x, y, static_cast<int>(std::lround(colour.r * 255)), static_cast<int>(std::lround(colour.g * 255)),
                 static_cast<int>(std::lround(colour.b * 255)));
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
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(1.0f / 60); // widgets settle: the toggle group starts, the caret shows
    }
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
    // The card's inside is white between the paragraphs.
    ExpectColour(*shot, 48 + 20, 160 + 142, 0xFF, 0xFF, 0xFF);
    // The rounded card leaves its very corner to the page.
    ExpectColour(*shot, 49, 161, 0xF4, 0xF6, 0xFA);
    // Nearest filtering keeps the QR modules hard: the first module is black, the gap after the
    // finder's ring white, with nothing in between.
    auto& qr = layout.qrCode;
    float module = qr.width / 21;
    ExpectColour(*shot, static_cast<int>(qr.x + module * 0.5f), static_cast<int>(qr.y + module * 0.5f), 0, 0, 0);
    ExpectColour(*shot, static_cast<int>(qr.x + module * 1.5f), static_cast<int>(qr.y + module * 1.5f), 255, 255, 255);

    const auto accent = engine::Color::FromHex("#2F6FDE");
    const auto white = engine::Color::FromHex("#FFFFFF");
    // The toggle that is on shows its check mark: an accent square with a white tick in the
    // middle; its group mate is off, an empty white box.
    EXPECT_TRUE(layout.toggleOn->isOn());
    EXPECT_FALSE(layout.toggleOff->isOn());
    auto centre = [](const engine::Rect& r, float half) {
        return engine::Rect{r.x + r.width / 2 - half, r.y + r.height / 2 - half, 2 * half, 2 * half};
    };
    const auto& onBox = layout.toggleOnBox;
    const auto& offBox = layout.toggleOffBox;
    ExpectColour(*shot, static_cast<int>(onBox.x + 8), static_cast<int>(onBox.y + onBox.height / 2), accent);
    EXPECT_GT(PixelsNear(*shot, centre(onBox, 18), white), 60) << "the tick";
    EXPECT_GT(PixelsNear(*shot, centre(onBox, 18), accent), 200) << "the check mark around the tick";
    ExpectColour(*shot, static_cast<int>(offBox.x + 8), static_cast<int>(offBox.y + offBox.height / 2), white);
    EXPECT_EQ(PixelsNear(*shot, offBox, accent, 40), 0);
    EXPECT_GT(PixelsNear(*shot, centre(offBox, 18), white, 2), 36 * 36 - 4);

    // Input fields: typed text is dark glyphs, followed by the accent caret while editing; the
    // empty field shows its grey placeholder and nothing dark; the password is asterisks, which
    // sit high on the line and so cover far fewer rows than letters and CJK do.
    EXPECT_GT(DarkPixels(*shot, layout.nameText), 400);
    EXPECT_TRUE(layout.nameField->caretVisible());
    int caretPixels = PixelsNear(*shot, layout.nameText, accent, 20);
    EXPECT_GT(caretPixels, 60) << "a caret about 3 x 40 px";
    EXPECT_LT(caretPixels, 400) << "only a thin caret is accent coloured";
    EXPECT_EQ(DarkPixels(*shot, layout.emptyText), 0);
    EXPECT_GT(PixelsNear(*shot, layout.emptyText, engine::Color::FromHex("#5F6B80"), 30), 150);
    EXPECT_GT(DarkPixels(*shot, layout.passwordText), 200);
    int maskRows = DarkRows(*shot, layout.passwordText);
    int nameRows = DarkRows(*shot, layout.nameText);
    EXPECT_GT(maskRows, 8);
    EXPECT_LT(maskRows * 3, nameRows * 2) << maskRows << " rows of asterisks against " << nameRows << " of text";
    EXPECT_EQ(PixelsNear(*shot, layout.passwordText, accent, 20), 0) << "no caret outside the edited field";

    // The pager sits on page 2 (index 1) with page 1 and 3 peeking in at the sides; the mask
    // clips the left neighbour at its edge.
    const auto& pager = layout.pager;
    const auto& view = layout.pagerViewport;
    int midY = static_cast<int>(pager.y + pager.height / 2);
    ExpectColour(*shot, static_cast<int>(view.x + 40), static_cast<int>(view.y + 40), layout.pageColours[1]);
    ExpectColour(*shot, static_cast<int>(pager.x + 20), midY, layout.pageColours[0]);
    ExpectColour(*shot, static_cast<int>(pager.x + pager.width - 20), midY, layout.pageColours[2]);
    ExpectColour(*shot, static_cast<int>(pager.x - 20), midY, 0xF4, 0xF6, 0xFA);
    EXPECT_GT(PixelsNear(*shot, centre(view, 60), white), 300) << "the page number";
    // The dot of the current page is the accent one.
    ExpectColour(*shot, 540 - 32, 1468, accent);
    ExpectColour(*shot, 540 - 64, 1468, engine::Color::FromHex("#C9D1DE"));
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

// Rounded rects and labels in one colour are drawn from cached, colour-baked textures; these
// check that the cached forms look like what they stand for.
class OffscreenShapesTest : public OffscreenBackendTest
{
protected:
    engine::GameObject& canvas = [] () -> engine::GameObject& {
        auto& c = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(c);
        c.AddComponent<engine::Canvas>();
        return c;
    }();

    engine::Image& Rounded(const std::string& name, float x, float y, float w, float h, float rotation)
    {
        auto& object = engine::GameObject::Create(name, &canvas);
        auto& rt = engine::RectTransform::Of(object);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x + w / 2, -(y + h / 2)});
        rt.SetLocalRotation(rotation);
        auto& image = object.AddComponent<engine::Image>();
        image.SetColor(engine::Color::FromHex("#2F6FDE"));
        return image;
    }

    std::vector<std::uint8_t> Frame(int& w)
    {
        system->DrawNow();
        int h = 0;
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(static_cast<engine::render::sdl::SdlRenderer&>(backend->renderer()).ReadPixels(w, h, rgba));
        return rgba;
    }
};

// Distance from a point (relative to the centre) to a rounded box; negative inside.
float BoxDistance(float px, float py, float halfW, float halfH, float radius)
{
    float qx = std::abs(px) - (halfW - radius);
    float qy = std::abs(py) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

TEST_F(OffscreenShapesTest, CachedRoundedRectsFollowTheirOutline)
{
    struct Case
    {
        const char* what;
        float radius;
        float outline;
    };
    const Case cases[] = {{"filled", 30, 0}, {"outlined", 30, 6}, {"pill", 100, 0}, {"outline wider than radius", 4, 10}};
    const int x0 = 100;
    const int y0 = 100;
    const int width = 300;
    const int height = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& image = Rounded("Shape", x0, y0, width, height, 0);
        image.SetRounded(c.radius, c.outline);
        int w = 0;
        auto rgba = Frame(w);
        int wrong = 0;
        int edge = 0;
        for (int y = y0 - 5; y < y0 + height + 5; ++y) {
            for (int x = x0 - 5; x < x0 + width + 5; ++x) {
                float px = static_cast<float>(x) + 0.5f - (x0 + width / 2.0f);
                float py = static_cast<float>(y) + 0.5f - (y0 + height / 2.0f);
                float outer = BoxDistance(px, py, width / 2.0f, height / 2.0f, std::min(c.radius, height / 2.0f));
                float inner = c.outline > 0 ? BoxDistance(px, py, width / 2.0f - c.outline, height / 2.0f - c.outline,
                                                          std::max(c.radius - c.outline, 0.0f))
                                            : -1e9f;
                int red = rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
                bool inside = outer < -1 && (c.outline <= 0 || inner > 1);
                bool outside = outer > 1 || (c.outline > 0 && inner < -1);
                if (inside) {
                    wrong += std::abs(red - 0x2F) > 2;
                } else if (outside) {
                    wrong += std::abs(red - 0xF4) > 2;
                } else {
                    ++edge;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels away from an edge are all shape or all page";
        EXPECT_GT(edge, 0);
        engine::GameObject::DestroyImmediate(&image.gameObject());
    }
}

// A shape too large for the cached textures is drawn as triangles and fills; it must still be
// solid out to its rim and without seams at any scale (a dialog card's rim showed a row of the
// page between its edge blend and its body, and at a desktop's canvas scale a column between a
// corner and the straight part, and a missing row along its outline).
TEST_F(OffscreenShapesTest, LargeRoundedRectsAreSolidToTheRimAtAnyScale)
{
    struct Case
    {
        const char* what;
        float scale;   // the canvas's
        float outline; // canvas units
        float width;   // canvas units, large enough for triangles at the scale
        float height;
    };
    const Case cases[] = {{"filled", 1, 0, 880, 640},
                          {"outlined", 1, 4, 880, 640},
                          {"filled on a desktop", 0.5625f, 0, 1100, 900},
                          {"outlined on a desktop", 0.5625f, 4, 1100, 900},
                          {"outlined on a tablet", 0.7111f, 4, 904, 640}};
    for (const Case& c : cases) {
        // Its edges on a pixel boundary and at quarters between.
        for (const float phase : {0.0f, 0.25f, 0.5f, 0.75f}) {
            SCOPED_TRACE(std::string(c.what) + " at +" + std::to_string(phase) + " px");
            canvas.GetComponent<engine::Canvas>()->SetScaleFactor(c.scale);
            const float x0 = (100 + phase) / c.scale;
            const float y0 = (200 + phase) / c.scale;
            const float width = c.width;
            const float height = c.height;
            auto& image = Rounded("Card", x0, y0, width, height, 0);
            image.SetRounded(32, c.outline);
            int w = 0;
            auto rgba = Frame(w);
            ASSERT_EQ(backend->renderer().Stats().shapeCacheSize, 0u) << "drawn as triangles, not from a texture";
            const float sx = x0 * c.scale;
            const float sy = y0 * c.scale;
            const float sw = width * c.scale;
            const float sh = height * c.scale;
            const float radius = 32 * c.scale;
            const float outline = c.outline * c.scale;
            int wrong = 0;
            std::string first;
            for (int y = static_cast<int>(sy) - 4; y < static_cast<int>(sy + sh) + 4; ++y) {
                for (int x = static_cast<int>(sx) - 4; x < static_cast<int>(sx + sw) + 4; ++x) {
                    const float px = static_cast<float>(x) + 0.5f - (sx + sw / 2);
                    const float py = static_cast<float>(y) + 0.5f - (sy + sh / 2);
                    const float outer = BoxDistance(px, py, sw / 2, sh / 2, radius);
                    const float inner = outline > 0 ? BoxDistance(px, py, sw / 2 - outline, sh / 2 - outline,
                                                                  std::max(radius - outline, 0.0f))
                                                    : -1e9f;
                    const int red = rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
                    // Along the straight sides, up to where the corners start (the corners' blend is
                    // the triangles' own), pixels wholly inside the shape are its colour and wholly
                    // outside it the page.
                    if (std::abs(px) > sw / 2 - radius + 1 && std::abs(py) > sh / 2 - radius + 1) {
                        continue;
                    }
                    // On whole pixels the rim's own pixel is wholly inside too.
                    const bool inside = outer < (phase == 0 ? -0.5f : -1.0f) && (outline <= 0 || inner > 1);
                    const bool outside = outer > 1.5f || (outline > 0 && inner < -1.5f);
                    const bool bad = (inside && std::abs(red - 0x2F) > 2) || (outside && std::abs(red - 0xF4) > 2);
                    if (bad && first.empty()) {
                        first = std::to_string(x) + ", " + std::to_string(y) + " is " + std::to_string(red);
                    }
                    wrong += bad ? 1 : 0;
                }
            }
            EXPECT_EQ(wrong, 0) << "first " << first;
            engine::GameObject::DestroyImmediate(&image.gameObject());
        }
    }
}

TEST_F(OffscreenShapesTest, SameSizedShapesShareOneTexture)
{
    for (int i = 0; i < 9; ++i) {
        Rounded("Cell" + std::to_string(i), 50.0f + 110.0f * static_cast<float>(i), 100, 100, 100, 0).SetRounded(12);
    }
    int w = 0;
    (void)Frame(w);
    EXPECT_EQ(backend->renderer().Stats().shapeCacheSize, 1u);
}

TEST_F(OffscreenShapesTest, AFadingLabelShowsEachFramesColour)
{
    auto& object = engine::GameObject::Create("Label", &canvas);
    engine::RectTransform::Of(object).StretchToParent();
    auto& label = object.AddComponent<engine::Text>();
    label.SetText("HHHHHHHH");
    label.SetFontSize(120);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    // More colours than are baked per label, one a frame: each frame must still be right.
    for (int step = 0; step <= 10; ++step) {
        SCOPED_TRACE(step);
        float t = static_cast<float>(step) / 10;
        label.SetColor({t, 0, 1 - t, 1});
        int w = 0;
        auto rgba = Frame(w);
        int darkest = 1000;
        std::size_t best = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            int green = rgba[i + 1];
            if (green < darkest) {
                darkest = green;
                best = i;
            }
        }
        // A glyph's solid middle is exactly the label's colour.
        EXPECT_EQ(darkest, 0);
        EXPECT_NEAR(rgba[best], std::lround(t * 255), 2);
        EXPECT_NEAR(rgba[best + 2], std::lround((1 - t) * 255), 2);
    }
}

TEST(OffscreenBackendCreate, RejectsBadSizes)
{
    tests::ExpectLogError claim("Offscreen: bad surface size");
    engine::Runtime runtime;
    engine::LogCapture capture;
    EXPECT_EQ(engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {0, 100}), nullptr);
    EXPECT_EQ(engine::render::CreateBackend(engine::render::BackendKind::Offscreen, {-5, -5}), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bad surface size"));
}

} // namespace
