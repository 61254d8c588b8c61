/*
 * Checks that colours are read from hex text, written back, and replaced by a fallback when the
 * text is malformed.
 */
#include "engine/ui/Color.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ColorTest, ParsesHexWithAndWithoutAlpha)
{
    auto c = engine::Color::TryParse("#2F6FDE");
    ASSERT_TRUE(c.has_value());
    EXPECT_NEAR(c->r, 0x2F / 255.0f, 1e-6);
    EXPECT_NEAR(c->g, 0x6F / 255.0f, 1e-6);
    EXPECT_NEAR(c->b, 0xDE / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c->a, 1);
    // The leading # is optional, and the last pair is alpha: 0x80 is 128.
    auto withAlpha = engine::Color::TryParse("ff000080");
    ASSERT_TRUE(withAlpha.has_value());
    EXPECT_NEAR(withAlpha->a, 128 / 255.0f, 1e-6);
    // ToHex writes alpha even when the input had none.
    EXPECT_EQ(engine::Color::FromHex("#F4F6FA").ToHex(), "#F4F6FAFF");
}

TEST(ColorTest, RejectsMalformedHex)
{
    for (const char* bad : {"", "#", "#12345", "#1234567", "#GGGGGG", "#12 456", "#123456789", "red"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::Color::TryParse(bad).has_value());
    }
    // The capture has to exist before FromHex logs. Unlike TryParse, FromHex returns a colour on
    // failure, opaque magenta, and quotes the bad text in a warning.
    engine::LogCapture capture;
    engine::Color fallback = engine::Color::FromHex("#zzzzzz");
    EXPECT_EQ(fallback, engine::Color(1, 0, 1, 1));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "#zzzzzz"));
}

} // namespace
