#pragma once

#include <string>
#include <string_view>

namespace engine::render {

struct TextKey;

/// Size of a line of text in pixels.
struct TextSize
{
    int width = 0;
    int height = 0;
};

/// Vertical metrics of a font at a pixel size.
struct FontMetrics
{
    int height = 0; // ascent + descent: the height of a rasterised line
    int ascent = 0;
    int descent = 0; // positive, below the baseline
    int lineSkip = 0; // recommended distance between baselines
};

/// The font registry: finds font files, keeps them open per size and measures text with
/// SDL2_ttf. Every backend (also the one that never draws) measures through it, so layout
/// is the same everywhere.
class Fonts
{
public:
    /// The face for all text: Latin, simplified and traditional Chinese in one.
    static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";
    /// The default face's bold: a true bold weight with the same scripts (the default face has
    /// none, and a synthetic bold runs the strokes together).
    static constexpr const char* kBoldFamily = "Noto Sans CJK SC";
    static constexpr const char* kIconFamily = "FontAwesome";

    /// A font id for a family name ("WenQuanYi Micro Hei", "FontAwesome", "Material Design Icons"),
    /// a resource path without extension ("Fonts/Digits"), or a file path. An unknown name logs
    /// once and gives the default font. Empty gives the default font.
    [[nodiscard]] static int Resolve(std::string_view nameOrPath);
    /// The file behind an id ("" when none could be opened); `bold`: the file of its true bold
    /// weight ("" when bold text of that face is emboldened).
    [[nodiscard]] static std::string FilePath(int font, bool bold = false);

    [[nodiscard]] static TextSize Measure(const TextKey& key);
    [[nodiscard]] static FontMetrics Metrics(int font, int pixelSize, bool bold = false);
    /// Whether the font has a glyph for the code point.
    [[nodiscard]] static bool HasGlyph(int font, char32_t codePoint, bool bold = false);

    /// Closes every open font (at exit, or in tests).
    static void CloseAll();
};

} // namespace engine::render
