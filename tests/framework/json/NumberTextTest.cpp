/*
 * Pins how NumberText turns numbers into text and back, using tables of inputs and exact results.
 * Floats keep up to seven significant digits and doubles fifteen, and the parsers answer with an
 * optional that is empty when the text is refused. Symbols passed as an argument replace the
 * separators; calls without them use a point for decimals and a comma for groups.
 */
#include "framework/json/NumberText.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace fw {
namespace {

// Fixed notation holds from 0.0001 up to seven integer digits; 0.00001 and 12345678 switch to an
// exponent of at least two digits. Trailing zeros go, and negative zero loses its sign.
// JsonWriter's tests expect "1.0" and null where this gives "1" and "Infinity", so those forms are
// not made here.
TEST(NumberTextTest, FloatGeneralFormatWithSevenDigits)
{
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {0.25f, "0.25"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {123456789.0f, "1.234568E+08"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {-2.5f, "-2.5"},
        {83.51234f, "83.51234"},
        {1e20f, "1E+20"},
        {3.4028235e38f, "3.402823E+38"},
        {-0.0f, "0"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::FormatFloat(c.value), c.text);
    }
}

// Sixteen digits are one too many: 1234567890123456 has exponent 15, so it is rounded to
// 1.23456789012346E+15, while the fifteen-digit case stays whole.
TEST(NumberTextTest, DoubleGeneralFormatWithFifteenDigits)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {2.0, "2"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {1e-5, "1E-05"},
        {1e40, "1E+40"},
        {-1.5e-300, "-1.5E-300"},
        {0.1f, "0.100000001490116"}, // a float widened keeps its binary value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::FormatDouble(c.value), c.text);
    }
}

TEST(NumberTextTest, CultureSymbolsChangeSeparatorsOnly)
{
    NumberSymbols de;
    de.decimalSeparator = ",";
    de.groupSeparator = ".";
    EXPECT_EQ(NumberText::FormatFloat(83.5f, de), "83,5");
    EXPECT_EQ(NumberText::FormatDouble(1.5e-7, de), "1,5E-07");
    // The points are skipped as group separators and the comma starts the fraction, so 1.234,5 is
    // read as 1234.5.
    EXPECT_EQ(NumberText::ParseDouble("1.234,5", de), 1234.5);
    EXPECT_EQ(NumberText::ParseDouble("1,5", de), 1.5);
    EXPECT_EQ(NumberText::FormatInt(-12, de), "-12");
}

// Integer style allows outer blanks and one sign, but no fraction and no group separators, even
// where the value would be whole, as in "1.0".
TEST(NumberTextTest, ParsesIntegerStyle)
{
    const struct
    {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"12", 12},
        {"  -7 ", -7},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"1.0", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"x", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::ParseInt32(c.text), c.value);
    }
    // One step past a 64-bit limit gives an empty result instead of wrapping, and "-1" is not
    // turned into the largest unsigned value.
    EXPECT_EQ(NumberText::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NumberText::ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(NumberText::ParseUInt64("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(NumberText::ParseUInt64("18446744073709551616"), std::nullopt);
    EXPECT_EQ(NumberText::ParseUInt64("-1"), std::nullopt);
}

// A group separator is accepted after a digit but not at the start. Overflow and underflow differ:
// 1e400 is refused, while 1e-400 becomes zero.
TEST(NumberTextTest, ParsesFloatStyle)
{
    const struct
    {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"83.51234", 83.51234},
        {" 1e3 ", 1000.0},
        {"-2.5E-1", -0.25},
        {".5", 0.5},
        {"5.", 5.0},
        {"1,234.5", 1234.5},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {",5", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", 0.0},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText::ParseDouble(c.text), c.value);
    }
    EXPECT_EQ(NumberText::ParseFloat("1e40"), std::nullopt); // beyond float range
    EXPECT_EQ(NumberText::ParseFloat("0.1"), 0.1f);
    // Booleans ignore case and outer blanks, but digits are not accepted as truth values.
    EXPECT_EQ(NumberText::ParseBool(" TRUE "), true);
    EXPECT_EQ(NumberText::ParseBool("False"), false);
    EXPECT_EQ(NumberText::ParseBool("1"), std::nullopt);
}

} // namespace
} // namespace fw
