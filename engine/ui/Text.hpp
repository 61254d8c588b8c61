#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The runtime's text size: every label draws at its font size times `factor` (1 to 2) where
/// its rect has room for it, else at the largest size between that fits.
struct TextScale
{
    float factor = 1.0f;
};

/// A label: UTF-8 text in one font, with size, colour, 9-point alignment, word wrapping
/// (Latin at spaces, CJK between characters), "\n" line breaks and <b>/<i> rich-text spans.
/// Wrapping keeps the usual CJK rules: a closing mark (，。！？」）… and , . ! ? ) %) never starts a
/// line and an opening mark (「（“ and ( [ {) never ends one; the mark moves to the next line
/// together with its neighbour. Only a line too narrow for even that pair breaks the rule.
/// Sizes are canvas units; glyphs are rasterised at the canvas's pixel size for crispness.
class Text : public Cloneable<Text, Graphic>
{
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// A family name ("WenQuanYi Micro Hei", "FontAwesome") or a resource path ("Fonts/Digits").
    [[nodiscard]] const std::string& font() const { return font_; }
    void SetFont(std::string font);
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    [[nodiscard]] FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    [[nodiscard]] TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor);
    [[nodiscard]] HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    [[nodiscard]] VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Multiplies the font's line distance.
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    [[nodiscard]] bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);
    /// Best fit: when the text at fontSize exceeds the rect (see ExceedsRect), it is laid out at
    /// the largest size down to resizeTextMinSize that fits; below that it stays at the minimum.
    /// For the one label whose words vary most between languages, not for whole screens.
    [[nodiscard]] bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    [[nodiscard]] int resizeTextMinSize() const { return bestFitMinSize_; }
    void SetResizeTextMinSize(int size);
    /// Balanced lines: a text that wraps takes the narrowest width that keeps its number of
    /// lines, so its lines come out near equal instead of full lines over a lone last word. For
    /// centred titles and short paragraphs.
    [[nodiscard]] bool balanceLines() const { return balance_; }
    void SetBalanceLines(bool value);
    /// The size the text is laid out at now: fontSize, or smaller under best fit.
    [[nodiscard]] int laidOutFontSize() const;
    /// Whether the text as laid out now leaves its rect: wider than the rect, a word broken
    /// across lines for want of width, or more than one line taller than the rect. (A single
    /// line may stand taller than a tight rect; it still draws whole.)
    [[nodiscard]] bool ExceedsRect() const;

    /// Width of the text on one line per "\n" (no wrapping), canvas units.
    [[nodiscard]] float preferredWidth() const;
    /// Height of the text wrapped at the current rect width, canvas units.
    [[nodiscard]] float preferredHeight() const;
    /// Size of the text laid out in `maxWidth` (negative: no wrapping), canvas units.
    [[nodiscard]] Vector2 Measure(float maxWidth) const;

    /// A laid-out piece of one line in one style, in local space (pivot origin, y up):
    /// x is its left edge, top the top edge of its line; sizes in canvas units.
    struct Run
    {
        std::string text;
        bool bold = false;
        bool italic = false;
        float x = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };
    /// The runs as drawn now (for tests and the input field's caret).
    [[nodiscard]] std::vector<Run> LayoutRuns() const;
    /// The text with rich-text tags removed and U+202F mapped to U+00A0.
    [[nodiscard]] std::string PlainText() const;

    void Draw(UiDrawContext& ctx) const override;

    /// The text size of the current runtime (see TextScale); setting it redraws.
    [[nodiscard]] static float Scale();
    static void SetScale(float factor);
    /// `size` times `factor`, rounded; never below `size`.
    [[nodiscard]] static int ScaledSize(int size, float factor);

private:
    struct Layout;
    [[nodiscard]] float PixelScale() const;
    /// The layout wrapped at `maxWidthUnits`, balanced when asked.
    [[nodiscard]] std::shared_ptr<const Layout> Compute(float maxWidthUnits, float pixelScale, int sizeUnits) const;
    /// The layout wrapped at `maxWidthUnits` as it stands.
    [[nodiscard]] std::shared_ptr<const Layout> Wrap(float maxWidthUnits, float pixelScale, int sizeUnits) const;
    [[nodiscard]] bool Exceeds(const Layout& layout) const;
    /// The layout for drawing, kept until text, style or width change.
    [[nodiscard]] const Layout& Current() const;

    std::string text_;
    std::string font_;
    int fontSize_ = 40;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
    float lineSpacing_ = 1;
    bool supportRichText_ = true;
    bool bestFit_ = false;
    int bestFitMinSize_ = 24;
    bool balance_ = false;
    mutable std::shared_ptr<const Layout> cache_;
};

} // namespace engine
