/*
 * Checks how a Text label measures its string, breaks it into lines and places the resulting runs
 * in its rect. The fixture creates one label on a 1080 x 1920 canvas; tests change its string,
 * font or rect and then read preferredWidth, Measure, LayoutRuns or ExceedsRect. A run is a
 * stretch of text of one weight on one line, so a line with bold words has several. Expected
 * widths are mostly taken from the label itself, by measuring a reference string first, so that
 * the tests do not depend on exact glyph sizes.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Fonts.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Text;

class TextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::SetSize(1080, 1920);
        auto& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        auto& object = engine::GameObject::Create("Label", &canvasObject);
        text = &object.AddComponent<Text>();
        // Starting values for the tests: a rect of 600 x 200 and a font size of 40. Tests that
        // need other values set them on top.
        text->rectTransform().SetSizeDelta({600, 200});
        text->SetFontSize(40);
    }

    engine::Runtime runtime;
    Text* text = nullptr;
};

TEST_F(TextTest, MeasuresLatinSimplifiedAndTraditionalChinese)
{
    for (const char* s : {"Sudoku", "数独游戏", "數獨遊戲", "Mix 中文 and 繁體"}) {
        SCOPED_TRACE(s);
        text->SetText(s);
        EXPECT_GT(text->preferredWidth(), 20);
        EXPECT_GT(text->preferredHeight(), 30);
        // At font size 40 the upper bound allows one line but not two, so none of the samples may
        // wrap in the 600 wide rect.
        EXPECT_LT(text->preferredHeight(), 80);
    }
    // The face really has the CJK glyphs (no tofu).
    int font = engine::render::Fonts::Resolve("");
    EXPECT_TRUE(engine::render::Fonts::HasGlyph(font, U'数'));
    EXPECT_TRUE(engine::render::Fonts::HasGlyph(font, U'獨'));
    EXPECT_TRUE(engine::render::Fonts::HasGlyph(font, U'A'));
}

TEST_F(TextTest, WrapsLatinAtSpacesAndChineseBetweenCharacters)
{
    text->SetText("one two three four five six seven eight nine ten");
    // A width of -1 means no limit, so this is the height of the text on a single line.
    float oneLine = text->Measure(-1).y;
    text->rectTransform().SetSizeDelta({200, 200});
    float wrapped = text->preferredHeight();
    // More than two and a half line heights means at least three lines.
    EXPECT_GT(wrapped, oneLine * 2.5f);
    for (const auto& run : text->LayoutRuns()) {
        // The half unit leaves room for rounding in the measured width.
        EXPECT_LE(run.width, 200.5f) << run.text;
        // The space at which a line breaks belongs to neither line. If it stayed, it would count
        // towards the width and shift centred or right aligned text.
        EXPECT_NE(run.text.back(), ' ') << "trailing space kept in \"" << run.text << "\"";
    }

    text->SetText("数独是一种逻辑游戏数独是一种逻辑游戏");
    auto runs = text->LayoutRuns();
    // The sample has no spaces, so more than one run proves that it broke between characters.
    ASSERT_GE(runs.size(), 2u);
    for (const auto& run : runs) {
        EXPECT_LE(run.width, 200.5f) << run.text;
    }

    // A word longer than the line is broken rather than overflowing.
    text->SetText("Supercalifragilisticexpialidocious");
    for (const auto& run : text->LayoutRuns()) {
        EXPECT_LE(run.width, 200.5f) << run.text;
    }

    // The rect is still 200 wide and the word is still too long for it, but in this mode it stays
    // in one piece.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->LayoutRuns().size(), 1u);
}

// The text of each laid-out line, runs joined.
std::vector<std::string> LineTexts(const Text& text)
{
    std::vector<std::string> lines;
    float top = 0;
    for (const auto& run : text.LayoutRuns()) {
        // Runs on the same line share their top, so a different top starts a new line. The check
        // for an empty list covers the first run, whose top may happen to equal the starting value
        // of 0.
        if (lines.empty() || std::abs(run.top - top) > 0.01f) {
            lines.emplace_back();
            top = run.top;
        }
        lines.back() += run.text;
    }
    return lines;
}

TEST_F(TextTest, PunctuationStaysWithItsNeighbourWhenWrapping)
{
    struct Case
    {
        const char* text;
        const char* fits; // the line is just wide enough for this
        std::vector<std::string> lines;
    };
    // A closing mark may not start a line and an opening one may not end it, so the neighbouring
    // character moves along with it. In the first row eight characters fit, the mark would be the
    // ninth, and so the eighth goes down with it. In the fourth row three characters fit: the
    // comma cannot start line two, so 三 joins it, and the line 三，四 is full again.
    const Case cases[] = {
        {"完成今天的挑战吧！", "完成今天的挑战吧", {"完成今天的挑战", "吧！"}},
        {"完成今天的挑战吧！」", "完成今天的挑战吧！", {"完成今天的挑战", "吧！」"}},
        {"完成挑战吧!", "完成挑战吧", {"完成挑战", "吧!"}},
        {"一二三，四五六。", "一二三", {"一二", "三，四", "五六。"}},
        {"我们说「你好」", "我们说「", {"我们说", "「你好」"}},
        {"他说：“好的”", "他说：“", {"他说：", "“好的”"}},
        {"完成<b>挑战</b>！", "完成挑战", {"完成挑", "战！"}},
        {"Press 开始！", "Press 开始", {"Press 开", "始！"}},
        {"Level 3 完成。", "Level 3 完成", {"Level 3 完", "成。"}},
        {"Salut, Bonjour !", "Salut, Bonjour", {"Salut,", "Bonjour !"}},
        {"one two three", "one two", {"one two", "three"}},
        // Japanese: small kana and the long-vowel mark stay with the kana before them.
        {"トロフィー", "トロフ", {"トロ", "フィー"}},
        // A word glued to a mark and wider than the line splits like any over-long word.
        {"Sudoku！", "Sudoku", {"Sudok", "u！"}},
        // A line too narrow for even one character and its mark: the rule gives way.
        {"好！", "好", {"好", "！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.fits);
        // The reference string is measured without a limit, and one extra unit keeps rounding from
        // pushing its last character out.
        float width = text->Measure(-1).x + 1;
        text->rectTransform().SetSizeDelta({width, 400});
        text->SetText(c.text);
        EXPECT_EQ(LineTexts(*text), c.lines);

        // Measuring agrees with what is drawn.
        float left = text->rectTransform().rect().x;
        // Matches only the last row, where the mark stands on a line of its own; the width check
        // is skipped for it.
        bool degenerate = c.lines.back() == "！";
        for (const auto& run : text->LayoutRuns()) {
            if (!degenerate) {
                EXPECT_LE(run.x + run.width - left, width + 0.5f) << run.text;
            }
        }
        // The preferred height must take the wrapping at the rect's current width into account.
        EXPECT_FLOAT_EQ(text->preferredHeight(), text->Measure(width).y);
        // The expected lines are joined with hard breaks and measured without a limit. The same
        // number of lines must give the same height as the wrapped text.
        std::string stacked;
        for (const auto& line : c.lines) {
            stacked += (stacked.empty() ? "" : "\n") + line;
        }
        float height = text->preferredHeight();
        text->SetText(stacked);
        EXPECT_NEAR(height, text->Measure(-1).y, 0.01f);
    }
}

TEST_F(TextTest, AFilePathBreaksAfterItsSlashesNotInsideItsNames)
{
    text->rectTransform().SetSizeDelta({420, 400});
    text->SetText("Saved to /home/player/.local/share/com.calmgrid.sudoku/sudoku-export.json");
    const auto lines = LineTexts(*text);
    ASSERT_GE(lines.size(), 2u);
    // A word broken in the middle counts as exceeding the rect, so this rules out a split inside a
    // name.
    EXPECT_FALSE(text->ExceedsRect()) << "no name is broken in two";
    for (const auto& line : lines) {
        // The only places a line may end: after a slash, at the space following "to", or at the
        // end of the path.
        EXPECT_TRUE(line.back() == '/' || line.ends_with("to") || line.ends_with(".json")) << line;
    }
    std::string joined;
    for (const auto& line : lines) {
        // Puts back the space that was dropped at the line break. Breaks after a slash drop
        // nothing, so those lines join as they are.
        joined += line + (line.ends_with("to") ? " " : "");
    }
    EXPECT_EQ(joined, "Saved to /home/player/.local/share/com.calmgrid.sudoku/sudoku-export.json");
    // On one line nothing changes: the pieces join without a gap.
    text->rectTransform().SetSizeDelta({2000, 400});
    EXPECT_EQ(LineTexts(*text), std::vector<std::string>{"Saved to /home/player/.local/share/com.calmgrid.sudoku/sudoku-export.json"});
}

TEST_F(TextTest, LineBreaksAndBoldSpans)
{
    text->SetText("first\nsecond");
    auto runs = text->LayoutRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "first");
    EXPECT_EQ(runs[1].text, "second");
    // y points up, so the first line has the larger top.
    EXPECT_GT(runs[0].top, runs[1].top);

    text->SetText("plain <b>bold</b> tail");
    runs = text->LayoutRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].text, "bold");
    EXPECT_FALSE(runs[2].bold);
    // The bold run starts exactly where the plain one ends, so the space between them is part of
    // the first run's width.
    EXPECT_NEAR(runs[1].x, runs[0].x + runs[0].width, 0.01);
    EXPECT_EQ(text->PlainText(), "plain bold tail");

    // With rich text off the tags are ordinary characters, so PlainText returns the string as it
    // was set.
    text->SetSupportRichText(false);
    EXPECT_EQ(text->PlainText(), "plain <b>bold</b> tail");
    // Unbalanced and unknown tags are text, never a crash.
    text->SetSupportRichText(true);
    text->SetText("</b><b><b>x</i><color=red>y");
    // The b and i tags drop out even where they have no partner, while the color tag is kept as
    // text.
    EXPECT_EQ(text->PlainText(), "x<color=red>y");
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect)
{
    text->SetText("Hi");
    auto rect = text->rectTransform().rect();
    struct Case
    {
        engine::TextAnchor anchor;
        int col;
        int row;
    };
    for (Case c : {Case{engine::TextAnchor::UpperLeft, 0, 0}, Case{engine::TextAnchor::MiddleCenter, 1, 1},
                   Case{engine::TextAnchor::LowerRight, 2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->SetAlignment(c.anchor);
        auto runs = text->LayoutRuns();
        ASSERT_EQ(runs.size(), 1u);
        const auto& r = runs[0];
        // Left, centre or right: x is the left edge of the run, so its own width is taken off for
        // the last two.
        float expectedX = c.col == 0 ? rect.x : c.col == 1 ? rect.x + (rect.width - r.width) / 2 : rect.x + rect.width - r.width;
        float expectedTop = c.row == 0 ? rect.y + rect.height
                            : c.row == 1 ? rect.y + (rect.height + r.height) / 2
                                         : rect.y + r.height;
        EXPECT_NEAR(r.x, expectedX, 0.01);
        EXPECT_NEAR(r.top, expectedTop, 0.01);
    }
}

TEST_F(TextTest, NarrowNoBreakSpaceIsMappedAndUnknownFontFallsBack)
{
    // The literal is split because a hex escape takes in all hex digits that follow, and 234 would
    // become part of it. The bytes are U+202F in UTF-8, and the expected C2 A0 is U+00A0.
    text->SetText("1\xE2\x80\xAF" "234");
    EXPECT_EQ(text->PlainText(), "1\xC2\xA0" "234");
    // Has to exist before the font is set, or the warning would be logged before anyone captures
    // it.
    engine::LogCapture capture;
    text->SetFont("No Such Font Family");
    EXPECT_GT(text->preferredWidth(), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "No Such Font Family"));
    text->SetFont(engine::render::Fonts::kIconFamily);
    text->SetText("\xEF\x83\xA2"); // undo icon U+F0E2
    EXPECT_GT(text->preferredWidth(), 10);
}

// What counts as leaving the rect, and how best fit shrinks only the label that needs it.
TEST_F(TextTest, ExceedsRectAndBestFit)
{
    // Text exceeds its rect when its wrapped lines are too tall together, when a word has to be
    // broken, or when an unwrapped line is too wide. A single line taller than the rect does not
    // count, and neither does a break between Chinese characters.
    const struct
    {
        const char* name;
        const char* text;
        Text::HorizontalWrapMode wrap;
        engine::Vector2 size;
        bool exceeds;
    } cases[] = {
        {"one line that fits", "Neues Spiel", Text::HorizontalWrapMode::Wrap, {600, 60}, false},
        {"wrapped into two lines in a one-line rect", "Gleiche Zahlen hervorheben", Text::HorizontalWrapMode::Wrap,
         {300, 60}, true},
        {"wrapped into two lines with room for them", "Gleiche Zahlen hervorheben", Text::HorizontalWrapMode::Wrap,
         {300, 140}, false},
        {"a word wider than the line is broken", "Durchschnittszeit", Text::HorizontalWrapMode::Wrap, {200, 400}, true},
        {"Chinese breaks between characters", "每天都有一道新谜题每天都有一道新谜题", Text::HorizontalWrapMode::Wrap,
         {200, 600}, false},
        {"unwrapped text wider than the rect", "Statistiques", Text::HorizontalWrapMode::Overflow, {120, 60}, true},
        {"a single line may stand taller than a tight rect", "Tipp", Text::HorizontalWrapMode::Overflow, {200, 30},
         false},
        {"empty text", "", Text::HorizontalWrapMode::Overflow, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text->SetHorizontalOverflow(c.wrap);
        text->rectTransform().SetSizeDelta(c.size);
        text->SetText(c.text);
        EXPECT_EQ(text->ExceedsRect(), c.exceeds);
        EXPECT_EQ(text->laidOutFontSize(), 40) << "no best fit asked for";
    }

    // Best fit: the largest size that fits, the full size when it fits, the minimum when nothing does.
    text->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(20);
    text->rectTransform().SetSizeDelta({600, 60});
    text->SetText("Statistiques");
    // The width at the full size of 40, used below to build a rect that is too narrow by a known
    // share.
    const float full = text->preferredWidth();
    EXPECT_EQ(text->laidOutFontSize(), 40);
    // Width grows roughly in step with the font size, so three quarters of the width should give
    // about 30. The lower bound of 28 leaves room for rounding.
    text->rectTransform().SetSizeDelta({full * 0.75f, 60});
    const int fitted = text->laidOutFontSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 28);
    EXPECT_FALSE(text->ExceedsRect());
    // Best fit is switched off so that this size is used as it is; it must no longer fit in the
    // same rect.
    text->SetFontSize(fitted + 1);
    text->SetResizeTextForBestFit(false);
    EXPECT_TRUE(text->ExceedsRect()) << "one size up would not fit: the fit is the largest";
    text->SetFontSize(40);
    text->SetResizeTextForBestFit(true);
    // Far too narrow for any allowed size, so the search ends at the minimum of 20 instead of
    // going lower.
    text->rectTransform().SetSizeDelta({10, 60});
    EXPECT_EQ(text->laidOutFontSize(), 20);
    EXPECT_TRUE(text->ExceedsRect()) << "still too wide at the minimum, and it says so";
}

TEST_F(TextTest, MeasurementScalesWithTheCanvas)
{
    text->SetText("Scale me");
    float atReference = text->preferredWidth();
    engine::Screen::SetSize(540, 960); // half scale: rasterised at 20 px, same size in canvas units
    // Glyph widths do not shrink evenly at small pixel sizes, hence a tolerance of 8 percent: a
    // width of 200 may come out between 184 and 216.
    EXPECT_NEAR(text->preferredWidth(), atReference, atReference * 0.08f);
}

} // namespace

// Lines are measured whole when wrapping: the shaper spaces and kerns across the joins of words
// (a space between bold Hangul words is wider than one measured alone), so adding up the words'
// own widths let a line pass its edge.
TEST_F(TextTest, NoWrappedLineRunsPastItsRect)
{
    text->SetFontSize(67);
    text->rectTransform().SetSizeDelta({600, 2000});
    for (const auto style : {Text::FontStyle::Bold, Text::FontStyle::Normal}) {
        text->SetFontStyle(style);
        for (const char* s : {"데일리 챌린지에 오신 것을 환영합니다", "AVAWAY TAVERN WAVY AVAST VAT TAW YAWN",
                              "欢迎来到每日挑战 每天一道新题"}) {
            text->SetText(s);
            // Stepping one unit at a time moves the break through the text, so that lines which
            // only just fit turn up as well. The height of 2000 keeps ExceedsRect from reporting
            // lines that are too tall.
            for (int width = 300; width <= 1200; ++width) {
                text->rectTransform().SetSizeDelta({static_cast<float>(width), 2000});
                // An assertion that ends the test at the first failure, since 901 widths for each
                // string and style could otherwise flood the output.
                ASSERT_FALSE(text->ExceedsRect()) << s << " bold " << (style == Text::FontStyle::Bold) << " at width " << width;
            }
        }
    }
}

// Balanced lines: as many lines as the rect's width gives, but near equal, no lone last word.
TEST_F(TextTest, BalancedLinesShareTheWidthAndKeepTheirCount)
{
    auto lineWidths = [&] {
        // Several runs can share a line, so their edges are merged into one span per line. The top
        // is compared exactly as a key, which works because runs on one line have the same value.
        // The map puts the lowest line first, but the checks below don't depend on the order.
        std::map<float, std::pair<float, float>> spans; // left and right edge, by line top
        for (const Text::Run& run : text->LayoutRuns()) {
            // Adds an entry for the first run of a line and leaves an existing one alone; the next
            // line then widens the span to take in this run.
            auto [it, added] = spans.try_emplace(run.top, run.x, run.x + run.width);
            it->second = {std::min(it->second.first, run.x), std::max(it->second.second, run.x + run.width)};
        }
        std::vector<float> out;
        for (const auto& [top, span] : spans) {
            out.push_back(span.second - span.first);
        }
        return out;
    };
    text->rectTransform().SetSizeDelta({600, 400});
    text->SetFontSize(48);
    for (const char* s : {"Solve every day of a month to win its trophy!", "Welcome to the Daily Challenge",
                          "每天一道新题，解完一个月的每一天就能赢得当月的奖杯！"}) {
        SCOPED_TRACE(s);
        text->SetText(s);
        text->SetBalanceLines(false);
        const std::vector<float> plain = lineWidths();
        // With a single line there would be nothing to balance and the comparisons below would
        // prove nothing.
        ASSERT_GE(plain.size(), 2u);
        text->SetBalanceLines(true);
        const std::vector<float> balanced = lineWidths();
        ASSERT_EQ(balanced.size(), plain.size());
        EXPECT_FALSE(text->ExceedsRect());
        const auto [shortest, longest] = std::minmax_element(balanced.begin(), balanced.end());
        // If the longest line is 500 wide, the shortest has to be wider than 350.
        EXPECT_GT(*shortest, 0.7f * *longest) << "the lines share the width";
        // Evening out the lines has to make the longest one narrower than in the plain layout, not
        // just move words about.
        EXPECT_LT(*longest, *std::max_element(plain.begin(), plain.end()));
    }
    // One line stays as it is.
    text->SetText("Sudoku");
    EXPECT_EQ(lineWidths().size(), 1u);
    // Balancing is still on from the loop, so this shows that it leaves a single line at its
    // natural width.
    EXPECT_NEAR(lineWidths()[0], text->preferredWidth(), 1.0f);
}
