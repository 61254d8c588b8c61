#include "engine/ui/Text.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDrawContext.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// [SECTION] Layout data: everything in screen pixels at the rasterised size.
struct Text::Layout
{
    struct Key
    {
        std::string text;
        std::string font;
        int fontSize = 0;
        FontStyle style = FontStyle::Normal;
        bool rich = true;
        float maxWidthPx = -1; // negative: no wrapping
        float pixelScale = 1;
        float lineSpacing = 1;
        float fitWidth = -1; // best fit: the rect it was fitted to (negative: no fitting)
        float fitHeight = -1;
        int minSize = 0;
        float textScale = 1;
        float boxWidthPx = 0; // the rect a larger text size is fitted into (0 at the authored size)
        float boxHeightPx = 0;
        bool balanced = false;
        bool operator==(const Key&) const = default;
    };
    struct RunPx
    {
        std::string text;
        bool bold = false;
        bool italic = false;
        float x = 0;
        float width = 0;
        float height = 0;
    };
    struct Line
    {
        std::vector<RunPx> runs;
        float width = 0;
    };
    Key key;
    int fontId = 0;
    int fontSize = 0;     // canvas units, the size laid out at
    int pixelSize = 1;
    bool brokeWord = false; // a word wider than the line was split into characters
    float lineStep = 0;   // pixels between line tops
    float lineHeight = 0; // pixels of one rasterised line
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
};

namespace {

// [SECTION] UTF-8 and rich text

// Ideographs, kana, hangul and full-width forms: a line may break before or after each.
bool BreaksAround(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that may not start a line: closing punctuation and small marks, full- and half-width,
// and in Japanese the small kana, the long-vowel mark and the iteration marks (no "ィー" or "々"
// at the head of a line).
bool NoBreakBefore(char32_t c)
{
    switch (c) {
    case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ': case U'ゃ': case U'ゅ': case U'ょ':
    case U'ゎ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ': case U'ォ': case U'ッ': case U'ャ': case U'ュ':
    case U'ョ': case U'ヮ': case U'ヵ': case U'ヶ': case U'ー': case U'ゝ': case U'ゞ': case U'ヽ': case U'ヾ':
    case U'々':
    case U'，': case U'。': case U'！': case U'？': case U'、': case U'；': case U'：': case U'．':
    case U'」': case U'』': case U'）': case U'】': case U'》': case U'〉': case U'〕': case U'〗':
    case U'］': case U'｝': case U'”': case U'’': case U'…': case U'—': case U'·': case U'・':
    case U'％': case U'‰': case U'｡': case U'､': case U'｣':
    case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}': case '%':
        return true;
    default:
        return false;
    }
}

// Marks that may not end a line: opening brackets and quotes.
bool NoBreakAfter(char32_t c)
{
    switch (c) {
    case U'「': case U'『': case U'（': case U'【': case U'《': case U'〈': case U'〔': case U'〖':
    case U'［': case U'｛': case U'“': case U'‘': case U'｢':
    case '(': case '[': case '{':
        return true;
    default:
        return false;
    }
}

char32_t FirstChar(std::string_view s)
{
    return s.empty() ? 0 : Utf8::Next(s, 0).codePoint;
}

// The last character that is not a space or tab.
char32_t LastVisibleChar(std::string_view s)
{
    std::size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) {
        --end;
    }
    if (end == 0) {
        return 0;
    }
    std::size_t start = end - 1;
    while (start > 0 && Utf8::IsContinuation(static_cast<unsigned char>(s[start]))) {
        --start;
    }
    return Utf8::Next(s.substr(0, end), start).codePoint;
}

// The face lacks U+202F (narrow no-break space, used by number formatting): U+00A0 looks the same.
std::string MapMissingGlyphs(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
            static_cast<unsigned char>(s[i + 2]) == 0xAF) {
            out += "\xC2\xA0";
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

struct Span
{
    std::string text;
    bool bold = false;
    bool italic = false;
};

// Splits <b>, </b>, <i>, </i>; other text (also unknown tags) stays as it is.
std::vector<Span> ParseRich(std::string_view s, bool rich, bool baseBold, bool baseItalic)
{
    std::vector<Span> spans;
    int boldDepth = 0;
    int italicDepth = 0;
    std::string current;
    auto flush = [&] {
        if (!current.empty()) {
            spans.push_back({current, baseBold || boldDepth > 0, baseItalic || italicDepth > 0});
            current.clear();
        }
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            struct Tag
            {
                std::string_view text;
                int* depth;
                int delta;
            };
            const Tag tags[] = {{"<b>", &boldDepth, 1}, {"</b>", &boldDepth, -1}, {"<i>", &italicDepth, 1},
                                {"</i>", &italicDepth, -1}};
            bool matched = false;
            for (const auto& tag : tags) {
                if (s.substr(i, tag.text.size()) == tag.text) {
                    flush();
                    *tag.depth = std::max(0, *tag.depth + tag.delta);
                    i += tag.text.size();
                    matched = true;
                    break;
                }
            }
            if (matched) {
                continue;
            }
        }
        current.push_back(s[i]);
        ++i;
    }
    flush();
    return spans;
}

// A piece a line may not be broken inside.
struct Unit
{
    std::string text;
    bool bold = false;
    bool italic = false;
    bool newlineAfter = false;
};

std::vector<Unit> SplitUnits(const std::vector<Span>& spans)
{
    std::vector<Unit> units;
    Unit cur;
    auto flush = [&] {
        if (!cur.text.empty() || cur.newlineAfter) {
            units.push_back(cur);
        }
        cur = Unit{};
    };
    for (const Span& span : spans) {
        if (!cur.text.empty() && (cur.bold != span.bold || cur.italic != span.italic)) {
            flush();
        }
        cur.bold = span.bold;
        cur.italic = span.italic;
        const std::string& s = span.text;
        std::size_t i = 0;
        while (i < s.size()) {
            const Utf8::Step step = Utf8::Next(s, i);
            const std::size_t len = step.length;
            const char32_t c = step.codePoint;
            if (c == '\n') {
                cur.newlineAfter = true;
                flush();
                cur.bold = span.bold;
                cur.italic = span.italic;
                i += len;
                continue;
            }
            if (c == '\r') {
                i += len;
                continue;
            }
            bool cjk = BreaksAround(c);
            if (cjk && !cur.text.empty()) {
                flush();
                cur.bold = span.bold;
                cur.italic = span.italic;
            }
            cur.text.append(s, i, len);
            i += len;
            if (c == ' ' || c == 0x3000 || c == '\t') {
                flush();
                cur.bold = span.bold;
                cur.italic = span.italic;
            } else if (cjk || c == '/') {
                // A file path or an address may break after each of its slashes.
                flush();
                cur.bold = span.bold;
                cur.italic = span.italic;
            }
        }
    }
    flush();
    return units;
}

// Whether a line may not break between two neighbouring units (the usual CJK rules). Spaces between
// do not matter: "Bonjour !" keeps its "!" as much as "好！" does.
bool Glued(const Unit& before, const Unit& after)
{
    if (before.newlineAfter || before.text.empty() || after.text.empty()) {
        return false;
    }
    return NoBreakAfter(LastVisibleChar(before.text)) || NoBreakBefore(FirstChar(after.text));
}

std::string TrimTrailingSpaces(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.pop_back();
    }
    return s;
}

// Splits a unit that is wider than a whole line into pieces of whole characters.
std::vector<Unit> SplitByCharacters(const Unit& unit)
{
    std::vector<Unit> pieces;
    std::size_t i = 0;
    while (i < unit.text.size()) {
        const std::size_t len = Utf8::Next(unit.text, i).length;
        Unit piece = unit;
        piece.text = unit.text.substr(i, len);
        piece.newlineAfter = false;
        pieces.push_back(piece);
        i += len;
    }
    if (!pieces.empty()) {
        pieces.back().newlineAfter = unit.newlineAfter;
    }
    return pieces;
}

} // namespace

// [SECTION] Properties

void Text::SetText(std::string text)
{
    if (text_ != text) {
        text_ = std::move(text);
        Redraw();
    }
}

void Text::SetFont(std::string font)
{
    font_ = std::move(font);
    Redraw();
}

void Text::SetFontSize(int size)
{
    fontSize_ = std::max(size, 1);
    Redraw();
}

void Text::SetFontStyle(FontStyle style)
{
    fontStyle_ = style;
    Redraw();
}

void Text::SetAlignment(TextAnchor anchor)
{
    alignment_ = anchor;
    Redraw();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    horizontalOverflow_ = mode;
    Redraw();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode)
{
    verticalOverflow_ = mode;
    Redraw();
}

void Text::SetLineSpacing(float spacing)
{
    lineSpacing_ = spacing;
    Redraw();
}

void Text::SetSupportRichText(bool value)
{
    supportRichText_ = value;
    Redraw();
}

void Text::SetResizeTextForBestFit(bool value)
{
    bestFit_ = value;
    Redraw();
}

void Text::SetBalanceLines(bool value)
{
    balance_ = value;
    Redraw();
}

void Text::SetResizeTextMinSize(int size)
{
    bestFitMinSize_ = std::max(1, size);
    Redraw();
}

std::string Text::PlainText() const
{
    std::string out;
    for (const Span& s : ParseRich(MapMissingGlyphs(text_), supportRichText_, false, false)) {
        out += s.text;
    }
    return out;
}

// [SECTION] Layout

float Text::PixelScale() const
{
    Canvas* c = Owner() ? canvas() : nullptr;
    float s = c ? c->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

std::shared_ptr<const Text::Layout> Text::Compute(float maxWidthUnits, float pixelScale, int sizeUnits) const
{
    auto layout = Wrap(maxWidthUnits, pixelScale, sizeUnits);
    if (!balance_ || maxWidthUnits <= 0 || layout->lines.size() < 2 || layout->brokeWord) {
        return layout;
    }
    // The narrowest width, to a pixel, that still takes no more lines: no line can be narrower
    // than the whole text shared out evenly.
    const std::size_t lines = layout->lines.size();
    float low = layout->width / static_cast<float>(lines) / pixelScale;
    float high = maxWidthUnits;
    auto best = layout;
    for (int step = 0; step < 16 && (high - low) * pixelScale > 1.0f; ++step) {
        const float mid = (low + high) / 2;
        auto trial = Wrap(mid, pixelScale, sizeUnits);
        if (trial->lines.size() <= lines && !trial->brokeWord) {
            high = mid;
            best = std::move(trial);
        } else {
            low = mid;
        }
    }
    return best;
}

std::shared_ptr<const Text::Layout> Text::Wrap(float maxWidthUnits, float pixelScale, int sizeUnits) const
{
    auto layout = std::make_shared<Layout>();
    bool baseBold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    bool baseItalic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    float maxPx = maxWidthUnits < 0 ? -1.0f : maxWidthUnits * pixelScale;
    layout->key = {text_, font_, sizeUnits, fontStyle_, supportRichText_, maxPx, pixelScale, lineSpacing_};
    layout->fontId = render::Fonts::Resolve(font_);
    layout->fontSize = sizeUnits;
    layout->pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(sizeUnits) * pixelScale)));
    render::FontMetrics metrics = render::Fonts::Metrics(layout->fontId, layout->pixelSize, baseBold);
    layout->lineHeight = static_cast<float>(metrics.height);
    layout->lineStep = static_cast<float>(metrics.lineSkip) * lineSpacing_;

    auto measure = [&](const std::string& s, bool bold, bool italic) {
        render::TextKey key{s, layout->fontId, layout->pixelSize, bold, italic};
        return static_cast<float>(render::Fonts::Measure(key).width);
    };

    auto units = SplitUnits(ParseRich(MapMissingGlyphs(text_), supportRichText_, baseBold, baseItalic));
    std::vector<Layout::Line> lines(1);
    // A line's units grouped into runs by style (placed and measured once the line is done).
    auto append = [](std::vector<Layout::RunPx>& runs, const Unit& u) {
        if (!runs.empty() && runs.back().bold == u.bold && runs.back().italic == u.italic) {
            runs.back().text += u.text;
        } else {
            runs.push_back({u.text, u.bold, u.italic, 0, 0, 0});
        }
    };
    auto multiChar = [](const Unit& u) {
        return u.text.size() > Utf8::Next(u.text, 0).length;
    };
    // Units that may not be parted (a mark and its neighbour) are placed as one group: when the group
    // does not fit, it moves to the next line whole ("吧！" rather than a lone "！"). A group wider
    // than a whole line has its words split into characters, like an over-long word; if even the
    // characters' groups do not fit, they are placed one by one and the rule gives way.
    std::vector<Unit> queue(units.begin(), units.end());
    // The width `line` would have with units first..last added, measured as it is drawn: each
    // run whole, trailing spaces left out. Adding up the units' own widths is not the same: the
    // shaper spaces and kerns across their joins (a space between Hangul words in the bold face
    // is wider than a space measured on its own), and a line so measured could pass its edge.
    auto widthWith = [&](const Layout::Line& line, std::size_t first, std::size_t last) {
        std::vector<Layout::RunPx> runs = line.runs;
        for (std::size_t i = first; i <= last; ++i) {
            append(runs, queue[i]);
        }
        float width = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const std::string& text = runs[i].text;
            width += measure(i + 1 == runs.size() ? TrimTrailingSpaces(text) : text, runs[i].bold, runs[i].italic);
        }
        return width;
    };
    std::size_t groupEnd = 0; // units before this index belong to a group already placed as fitting
    std::size_t qi = 0;
    while (qi < queue.size()) {
        const Unit& u = queue[qi];
        if (maxPx >= 0 && !u.text.empty() && qi >= groupEnd) {
            std::size_t last = qi;
            while (last + 1 < queue.size() && Glued(queue[last], queue[last + 1])) {
                ++last;
            }
            const float groupWidth = widthWith({}, qi, last);
            if (!lines.back().runs.empty() && widthWith(lines.back(), qi, last) > maxPx) {
                lines.emplace_back();
            }
            if (groupWidth <= maxPx) {
                groupEnd = last + 1;
            } else {
                auto first = queue.begin() + static_cast<std::ptrdiff_t>(qi);
                auto end = queue.begin() + static_cast<std::ptrdiff_t>(last) + 1;
                if (std::any_of(first, end, multiChar)) {
                    layout->brokeWord = true;
                    std::vector<Unit> pieces;
                    for (auto it = first; it != end; ++it) {
                        auto split = SplitByCharacters(*it);
                        pieces.insert(pieces.end(), split.begin(), split.end());
                    }
                    queue.erase(first, end);
                    queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(qi), pieces.begin(), pieces.end());
                    continue;
                }
            }
        }
        if (!u.text.empty()) {
            append(lines.back().runs, u);
        }
        if (u.newlineAfter) {
            lines.emplace_back();
        }
        ++qi;
    }
    // Runs measured whole (kerning across unit joins); trailing spaces do not count for alignment.
    float widest = 0;
    for (auto& line : lines) {
        float runX = 0;
        for (std::size_t i = 0; i < line.runs.size(); ++i) {
            auto& run = line.runs[i];
            if (i + 1 == line.runs.size()) {
                run.text = TrimTrailingSpaces(run.text);
            }
            render::TextKey key{run.text, layout->fontId, layout->pixelSize, run.bold, run.italic};
            render::TextSize size = render::Fonts::Measure(key);
            run.x = runX;
            run.width = static_cast<float>(size.width);
            run.height = static_cast<float>(size.height);
            runX += run.width;
        }
        line.width = runX;
        widest = std::max(widest, line.width);
    }
    if (text_.empty()) {
        lines.clear();
    }
    layout->lines = std::move(lines);
    layout->width = widest;
    layout->height = layout->lines.empty()
                         ? 0
                         : layout->lineStep * static_cast<float>(layout->lines.size() - 1) + layout->lineHeight;
    return layout;
}

bool Text::Exceeds(const Layout& layout) const
{
    if (layout.lines.empty()) {
        return false;
    }
    constexpr float slack = 1.0f; // canvas units: rounding of measured pixels
    const Rect r = rectTransform().rect();
    const float scale = layout.key.pixelScale;
    return layout.brokeWord || layout.width / scale > std::abs(r.width) + slack ||
           (layout.lines.size() > 1 && layout.height / scale > std::abs(r.height) + slack);
}

const Text::Layout& Text::Current() const
{
    float scale = PixelScale();
    const Rect r = rectTransform().rect();
    float maxUnits = horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::abs(r.width) : -1.0f;
    float maxPx = maxUnits < 0 ? -1.0f : maxUnits * scale;
    const float factor = Scale();
    const int wanted = ScaledSize(fontSize_, factor);
    Layout::Key key{text_, font_, fontSize_, fontStyle_, supportRichText_, maxPx, scale, lineSpacing_};
    if (bestFit_) {
        key.fitWidth = std::abs(r.width);
        key.fitHeight = std::abs(r.height);
        key.minSize = bestFitMinSize_;
    }
    key.textScale = factor;
    key.balanced = balance_;
    key.boxWidthPx = wanted > fontSize_ ? std::abs(r.width) * scale : 0;
    key.boxHeightPx = wanted > fontSize_ ? std::abs(r.height) * scale : 0;
    if (cache_ && cache_->key == key) {
        return *cache_;
    }
    // Larger text takes the largest size up to the wanted one that still fits the label's rect,
    // so a layout made for the authored size holds; it never goes below the authored size.
    std::shared_ptr<const Layout> layout;
    for (int size = wanted;; size = std::max(fontSize_, size - std::max(1, size / 24))) {
        layout = Compute(maxUnits, scale, size);
        const bool widthFits = maxUnits >= 0 || layout->width <= key.boxWidthPx + 0.5f;
        const bool heightFits = layout->height <= key.boxHeightPx + 0.5f;
        // No size the rect check refuses (a word broken in two for want of width, however few
        // lines it takes; a line over the edge) is a fit either.
        if (size <= fontSize_ || (widthFits && heightFits && !Exceeds(*layout))) {
            break;
        }
    }
    // A label that asks for best fit shrinks, when even its authored size leaves its rect.
    if (bestFit_ && bestFitMinSize_ < fontSize_ && layout->fontSize <= fontSize_ && Exceeds(*layout)) {
        // The largest size that fits; the minimum when none does.
        int low = bestFitMinSize_;
        int high = fontSize_ - 1;
        auto best = Compute(maxUnits, scale, low);
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            auto trial = Compute(maxUnits, scale, mid);
            if (Exceeds(*trial)) {
                high = mid - 1;
            } else {
                low = mid;
                best = std::move(trial);
            }
        }
        layout = std::move(best);
    }
    auto stored = std::make_shared<Layout>(*layout);
    stored->key = key;
    cache_ = std::move(stored);
    return *cache_;
}

int Text::laidOutFontSize() const { return Current().fontSize; }

bool Text::ExceedsRect() const { return Exceeds(Current()); }

int Text::ScaledSize(int size, float factor)
{
    return factor > 1.0f ? std::max(size, static_cast<int>(std::lround(static_cast<float>(size) * factor))) : size;
}

float Text::Scale()
{
    if (!Runtime::Exists()) {
        return 1.0f;
    }
    const TextScale* scale = Runtime::Current().Find<TextScale>();
    return scale ? scale->factor : 1.0f;
}

void Text::SetScale(float factor)
{
    if (!Runtime::Exists()) {
        return;
    }
    Runtime::Current().Get<TextScale>().factor = std::clamp(factor, 1.0f, 2.0f);
    Runtime::Current().RequestRedraw();
}

Vector2 Text::Measure(float maxWidth) const
{
    float scale = PixelScale();
    auto layout = Compute(maxWidth, scale, ScaledSize(fontSize_, Scale()));
    return {layout->width / scale, layout->height / scale};
}

float Text::preferredWidth() const { return Measure(-1).x; }

float Text::preferredHeight() const
{
    float maxUnits = horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::abs(rectTransform().rect().width) : -1.0f;
    return Measure(maxUnits).y;
}

std::vector<Text::Run> Text::LayoutRuns() const
{
    const Layout& layout = Current();
    float scale = layout.key.pixelScale;
    Rect r = rectTransform().rect();
    float blockHeight = layout.height / scale;
    int row = static_cast<int>(alignment_) / 3;
    int col = static_cast<int>(alignment_) % 3;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + 0.5f * (r.height + blockHeight) : r.y + blockHeight;
    std::vector<Run> runs;
    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const auto& line = layout.lines[li];
        float lineTop = top - static_cast<float>(li) * layout.lineStep / scale;
        if (verticalOverflow_ == VerticalWrapMode::Truncate && lineTop - layout.lineHeight / scale < r.y - 0.5f) {
            break;
        }
        float lineWidth = line.width / scale;
        float left = col == 0 ? r.x : col == 1 ? r.x + 0.5f * (r.width - lineWidth) : r.x + r.width - lineWidth;
        for (const auto& run : line.runs) {
            runs.push_back({run.text, run.bold, run.italic, left + run.x / scale, lineTop, run.width / scale,
                            run.height / scale});
        }
    }
    return runs;
}

// [SECTION] Drawing

void Text::Draw(UiDrawContext& ctx) const
{
    if (text_.empty() || ctx.Alpha(color()) <= 0) {
        return;
    }
    const Layout& layout = Current();
    render::Rgba tint = ctx.Tint(color());
    for (const Run& run : LayoutRuns()) {
        if (run.text.empty()) {
            continue;
        }
        render::TextKey key{run.text, layout.fontId, layout.pixelSize, run.bold, run.italic};
        render::Quad quad = ctx.ToScreenQuad({run.x, run.top - run.height}, {run.x + run.width, run.top});
        // Unrotated, unscaled text lands on whole pixels so glyphs stay crisp.
        float qw = quad[1][0] - quad[0][0];
        float qh = quad[3][1] - quad[0][1];
        bool axisAligned = std::abs(quad[0][1] - quad[1][1]) < 0.01f && std::abs(quad[0][0] - quad[3][0]) < 0.01f;
        float pxW = run.width * layout.key.pixelScale;
        float pxH = run.height * layout.key.pixelScale;
        if (axisAligned && std::abs(qw - pxW) < 0.5f && std::abs(qh - pxH) < 0.5f) {
            float x0 = std::round(quad[0][0]);
            float y0 = std::round(quad[0][1]);
            quad = {{{x0, y0}, {x0 + pxW, y0}, {x0 + pxW, y0 + pxH}, {x0, y0 + pxH}}};
        }
        ctx.renderer().DrawText(key, quad, tint);
    }
}

} // namespace engine
