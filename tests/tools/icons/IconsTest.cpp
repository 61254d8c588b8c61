/*
 * Follows an icon from scene text to finished output: a JSON scene is read into a motif of
 * coloured cells, the motif becomes a list of shapes, and the shapes are turned into RGBA pixels
 * or SVG text. The motif tests check coordinates, colours and failure reasons on small inline
 * scenes. The icon tests use a real scene from the resources and a hand-built three-shape drawing,
 * sampling single pixels by their relative position.
 */
#include "tools/icons/IconArt.hpp"
#include "tools/icons/Motif.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// A two-cell motif: a dark cell left, a light translucent one right, 100 × 50 units.
constexpr const char* TwoCells = R"({"name": "Root", "children": [{"name": "Motif",
  "rect": {"sizeDelta": [100, 50], "anchoredPosition": [0, 0]},
  "children": [
    {"name": "A", "rect": {"sizeDelta": [40, 40], "anchoredPosition": [-25, 0]},
     "components": [{"type": "Image", "color": "#2F6FDE", "cornerRadius": 10}]},
    {"name": "Label", "rect": {"sizeDelta": [10, 10], "anchoredPosition": [0, 0]},
     "components": [{"type": "Text", "text": "x"}]},
    {"name": "B", "rect": {"sizeDelta": [40, 20], "anchoredPosition": [25, 10]},
     "components": [{"type": "Image", "color": "#FF000080", "cornerRadius": 0}]}]}]})";

TEST(MotifTest, ReadsTheImageCellsInATopLeftFrame)
{
    std::string error;
    auto motif = tools::ReadMotif(TwoCells, error);
    ASSERT_TRUE(motif) << error;
    EXPECT_EQ(motif->width, 100);
    EXPECT_EQ(motif->height, 50);
    ASSERT_EQ(motif->cells.size(), 2u); // the text child is not a cell
    // Scene positions are offsets between centres with y pointing up, while the motif has its
    // origin at the top left with y pointing down. Cell A's centre is at x = 50 - 25 = 25, so its
    // left edge is 25 - 20 = 5; its top is 25 - 20 = 5.
    const auto& a = motif->cells[0];
    EXPECT_FLOAT_EQ(a.left, 5);
    EXPECT_FLOAT_EQ(a.top, 5);
    EXPECT_FLOAT_EQ(a.radius, 10);
    EXPECT_EQ(a.color.ToHex(), "#2F6FDEFF");
    // B's centre is at x = 50 + 25 = 75, giving left 75 - 20 = 55. Vertically it is 25 - 10 = 15,
    // less half the height of 20, giving top 5.
    const auto& b = motif->cells[1];
    EXPECT_FLOAT_EQ(b.left, 55);
    EXPECT_FLOAT_EQ(b.top, 5); // 10 up from the centre
    EXPECT_EQ(b.color.ToHex(), "#FF000080");
}

TEST(MotifTest, ASceneWithoutAUsableMotifSaysWhy)
{
    // The reason is matched as a part of the error text, so the message may carry more detail
    // around it.
    struct Case
    {
        const char* scene;
        const char* reason;
    };
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"name": "Root"})", "no object named Motif"},
        {R"({"name": "Motif", "rect": {"sizeDelta": [0, 10]}})", "no size"},
        {R"({"name": "Motif", "rect": {"sizeDelta": [10, 10]}, "children": []})", "no drawn cells"},
        {R"({"name": "Motif", "rect": {"sizeDelta": [10, 10]}, "children": [{"rect": {"sizeDelta": [1, 1],
           "anchoredPosition": [0, 0]}, "components": [{"type": "Image", "color": "blue"}]}]})",
         "malformed colour"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(tools::ReadMotif(c.scene, error)) << c.scene;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.scene << ": " << error;
    }
}

struct Pixel
{
    int r, g, b, a;
};

// Picks the pixel containing a point given as fractions of the width and height, counted from the
// top left. Pixels are stored row by row, four bytes each: with size 128, (0.5, 0.5) is pixel 64 *
// 128 + 64 = 8256, starting at byte 33024. Fractions must be at least 0 and below 1, since nothing
// here checks bounds.
Pixel At(const std::vector<std::uint8_t>& rgba, int size, float fx, float fy)
{
    int x = static_cast<int>(fx * static_cast<float>(size));
    int y = static_cast<int>(fy * static_cast<float>(size));
    const auto* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconArtTest, TheHallMotifBecomesAnIconWithItsColours)
{
    std::ifstream in(SUDOKU_RESOURCES_DIR "/UI/HallBoard.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto motif = tools::ReadMotif(text.str(), error);
    ASSERT_TRUE(motif) << error;
    // This must stop the test on a mismatch, because cells[4] is read below and is the middle one
    // only among nine.
    ASSERT_EQ(motif->cells.size(), 9u);
    auto art = tools::MakeIcon(*motif);

    constexpr int Size = 128;
    auto rgba = tools::Rasterise(art, Size);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(Size * Size * 4));
    // The outer corner lies outside the rounded card: transparent.
    auto corner = At(rgba, Size, 0.01f, 0.01f);
    EXPECT_EQ(corner.a, 0);
    // The centre holds the motif's middle cell, opaque.
    auto centre = At(rgba, Size, 0.5f, 0.5f);
    const auto& middle = motif->cells[4].color;
    EXPECT_EQ(centre.a, 255);
    EXPECT_NEAR(centre.r, middle.r * 255, 1);
    EXPECT_NEAR(centre.g, middle.g * 255, 1);
    EXPECT_NEAR(centre.b, middle.b * 255, 1);
    // Between the motif and the card's edge: the white card.
    auto card = At(rgba, Size, 0.5f, 0.12f);
    EXPECT_EQ(card.r, 255);
    EXPECT_EQ(card.a, 255);

    auto svg = tools::ToSvg(art);
    EXPECT_EQ(svg.find("<?xml"), 0u);
    std::size_t rects = 0;
    // Searching again from at + 1 steps past the match just found; starting from at would find the
    // same tag forever.
    for (auto at = svg.find("<rect"); at != std::string::npos; at = svg.find("<rect", at + 1)) {
        ++rects;
    }
    EXPECT_EQ(rects, art.shapes.size());
    // ToHex gives eight digits including alpha; the first seven characters keep just "#RRGGBB",
    // the form used in the fill attribute.
    EXPECT_NE(svg.find("fill=\"" + middle.ToHex().substr(0, 7) + "\""), std::string::npos);
}

TEST(IconArtTest, TranslucentShapesBlendAndEdgesAreSmoothed)
{
    // Later shapes are painted over earlier ones: opaque blue everywhere, half-transparent red on
    // the left half, then opaque green over the top 5.5 units. At side 10 and size 10, one unit is
    // one pixel.
    tools::IconArt art{.side = 10, .shapes = {{0, 0, 10, 10, 0, engine::Color(0, 0, 1, 1)},
                                              {0, 0, 5, 10, 0, engine::Color(1, 0, 0, 0.5f)},
                                              {0, 0, 10, 5.5f, 0, engine::Color(0, 1, 0, 1)}}};
    auto rgba = tools::Rasterise(art, 10);
    // Left half, lower part: half red over blue.
    auto blended = At(rgba, 10, 0.2f, 0.8f);
    // Pixel (2, 8) lies below the green shape, so red at 0.5 over blue gives 0.5 * 255 = 127.5 for
    // both channels; the tolerance of 1 allows either rounding.
    EXPECT_NEAR(blended.r, 128, 1);
    EXPECT_NEAR(blended.b, 128, 1);
    EXPECT_EQ(blended.a, 255);
    // The green shape ends halfway through pixel row 5: a mix of green and blue, not a hard step.
    auto edge = At(rgba, 10, 0.8f, 0.55f);
    EXPECT_NEAR(edge.g, 128, 1);
    EXPECT_NEAR(edge.b, 128, 1);
    auto svg = tools::ToSvg(art);
    // The SVG carries alpha as a separate fill-opacity, leaving the fill colour at six digits.
    EXPECT_NE(svg.find("fill=\"#FF0000\" fill-opacity=\"0.5\""), std::string::npos) << svg;
}

} // namespace
