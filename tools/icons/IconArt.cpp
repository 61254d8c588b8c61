/*
 * Turns a motif of coloured cells into a square icon and renders it as SVG text or as RGBA pixels.
 * MakeIcon lays out a list of rounded rectangles, first an outline, then a slightly smaller card,
 * then the motif's cells centred on top. Both renderers read that list from front to back and
 * paint later shapes over earlier ones, so its order decides what is visible.
 */
#include "tools/icons/IconArt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tools {
namespace {

// The light theme's card and line colours.
constexpr engine::Color CardColor{1, 1, 1, 1};
constexpr engine::Color OutlineColor{0xC9 / 255.0f, 0xD1 / 255.0f, 0xDE / 255.0f, 1};

// The motif fills this share of the canvas; the card leaves a small margin as the theme expects.
constexpr float MotifShare = 0.66f;
// The margin and the outline width are shares of the canvas side, while the radius is a share of
// the card side.
constexpr float CardMargin = 0.06f;
constexpr float CardRadius = 0.2f;
constexpr float OutlineWidth = 0.012f;

// The right and bottom edges are excluded, so two rectangles that share an edge do not both claim
// a point on it. In a 10 by 10 square at the origin with radius 2, the point (0.5, 0.5) has dx =
// dy = 1.5, and 4.5 exceeds 4, so it is outside.
bool Inside(const IconShape& s, float x, float y)
{
    if (x < s.left || y < s.top || x >= s.left + s.width || y >= s.top + s.height) {
        return false;
    }
    // Capping the radius at half of the shorter side keeps the inner rectangle from having a
    // negative size.
    float r = std::min({s.radius, s.width / 2, s.height / 2});
    // Distance from the inner rectangle the corners are rounded around.
    float dx = std::max({s.left + r - x, 0.0f, x - (s.left + s.width - r)});
    float dy = std::max({s.top + r - y, 0.0f, y - (s.top + s.height - r)});
    return dx * dx + dy * dy <= r * r;
}

std::string Number(float v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    std::string text = buffer;
    // The two decimals come after a point, which stops this loop before it reaches the integer
    // part: "10.00" becomes "10" and "0.50" becomes "0.5".
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Drops the alpha digits; ToSvg writes opacity as a separate attribute.
std::string Hex(const engine::Color& c)
{
    auto hex = c.ToHex(); // "#RRGGBBAA"
    return hex.substr(0, 7);
}

} // namespace

IconArt MakeIcon(const Motif& motif)
{
    IconArt art;
    float extent = std::max(motif.width, motif.height);
    // The longer edge sets the scale: an extent of 66 gives a side of 100, a margin of 6, a card
    // of 88 and an outline of 1.2.
    art.side = extent / MotifShare;
    float margin = art.side * CardMargin;
    float card = art.side - 2 * margin;
    float outline = art.side * OutlineWidth;
    art.shapes.push_back({margin, margin, card, card, card * CardRadius, OutlineColor});
    // Reducing the radius by the outline width keeps both corner arcs on the same centre, so the
    // border is equally thick around the corners. In that example the radii are 17.6 and 16.4.
    art.shapes.push_back({margin + outline, margin + outline, card - 2 * outline, card - 2 * outline,
                          card * CardRadius - outline, CardColor});
    float offsetX = (art.side - motif.width) / 2;
    float offsetY = (art.side - motif.height) / 2;
    for (const auto& cell : motif.cells) {
        art.shapes.push_back({offsetX + cell.left, offsetY + cell.top, cell.width, cell.height, cell.radius, cell.color});
    }
    return art;
}

std::string ToSvg(const IconArt& art)
{
    std::string side = Number(art.side);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    for (const auto& s : art.shapes) {
        svg += "  <rect x=\"" + Number(s.left) + "\" y=\"" + Number(s.top) + "\" width=\"" + Number(s.width) +
               "\" height=\"" + Number(s.height) + "\" rx=\"" + Number(s.radius) + "\" fill=\"" + Hex(s.color) + "\"";
        if (s.color.a < 1) {
            svg += " fill-opacity=\"" + Number(s.color.a) + "\"";
        }
        svg += "/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

// Returns rows from top to bottom with four bytes per pixel, colour not multiplied by alpha. Edges
// are smoothed by averaging 16 samples per pixel, and an icon without a positive side stays fully
// transparent.
std::vector<std::uint8_t> Rasterise(const IconArt& art, int pixels)
{
    constexpr int Samples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels) * 4, 0);
    if (pixels <= 0 || art.side <= 0) {
        return rgba;
    }
    float unit = art.side / static_cast<float>(pixels);
    for (int py = 0; py < pixels; ++py) {
        for (int px = 0; px < pixels; ++px) {
            // Premultiplied accumulation of every sample, painted shape over shape.
            float r = 0;
            float g = 0;
            float b = 0;
            float a = 0;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    // The half step puts samples at cell centres, 0.125, 0.375, 0.625 and 0.875 of
                    // a pixel.
                    float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / Samples) * unit;
                    float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / Samples) * unit;
                    float sr = 0;
                    float sg = 0;
                    float sb = 0;
                    float sa = 0;
                    for (const auto& shape : art.shapes) {
                        if (Inside(shape, x, y)) {
                            float alpha = shape.color.a;
                            sr = shape.color.r * alpha + sr * (1 - alpha);
                            sg = shape.color.g * alpha + sg * (1 - alpha);
                            sb = shape.color.b * alpha + sb * (1 - alpha);
                            sa = alpha + sa * (1 - alpha);
                        }
                    }
                    r += sr;
                    g += sg;
                    b += sb;
                    a += sa;
                }
            }
            constexpr float Count = Samples * Samples;
            auto* out = &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(pixels) + static_cast<std::size_t>(px)) * 4];
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            if (a > 0) {
                // Dividing by the summed alpha undoes the premultiplication, so partly covered
                // edges keep their full colour. If opaque red covers 8 of 16 samples, r / a is 1
                // and red is 255, while alpha is 0.5 and rounds to 128.
                out[0] = byte(r / a);
                out[1] = byte(g / a);
                out[2] = byte(b / a);
            }
            out[3] = byte(a / Count);
        }
    }
    return rgba;
}

} // namespace tools
