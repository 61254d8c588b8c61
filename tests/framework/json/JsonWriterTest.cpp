/*
 * Drives JsonWriter through sequences of calls and compares the finished text, or the message of
 * the exception, with exact literals. Scalars are written inside an array, because a validating
 * writer refuses one at top level; the object, pretty-print and sequence tests make their calls
 * directly. Order matters throughout: a container has to be opened before its contents, and a name
 * written before its value. The last test switches validation off, where the same calls go through
 * unchecked, and then brings the writer back with Reset.
 */
#include "framework/json/JsonWriter.hpp"

#include "framework/json/JsonException.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace fw {
namespace {

// A new writer validates, and a lone scalar would throw "Can't add a value here", so the values go
// between brackets. These brackets are part of every expected text. The callback may write several
// values; the writer sets the commas itself.
std::string InArray(const std::function<void(JsonWriter&)>& write)
{
    JsonWriter w;
    w.WriteArrayStart();
    write(w);
    w.WriteArrayEnd();
    return w.ToString();
}

TEST(JsonWriterTest, NumberTexts)
{
    // Whole floating values gain ".0" (2.0 gives 2.0, not 2), but exponent forms such as 1E+20 do
    // not. The float cases need their own precision: 123456789.0f is cut to seven digits. The
    // smallest int64 is spelled as a subtraction because 9223372036854775808 does not fit the
    // signed type before the minus is applied.
    const struct
    {
        std::function<void(JsonWriter&)> write;
        const char* expected;
    } cases[] = {
        {[](JsonWriter& w) { w.Write(2.0); }, "[2.0]"},
        {[](JsonWriter& w) { w.Write(0.25); }, "[0.25]"},
        {[](JsonWriter& w) { w.Write(0.1f); }, "[0.1]"},
        {[](JsonWriter& w) { w.Write(1.0f); }, "[1.0]"},
        {[](JsonWriter& w) { w.Write(1e20); }, "[1E+20]"},
        {[](JsonWriter& w) { w.Write(1e-5f); }, "[1E-05]"},
        {[](JsonWriter& w) { w.Write(123456789.0f); }, "[1.234568E+08]"},
        {[](JsonWriter& w) { w.Write(-3); }, "[-3]"},
        {[](JsonWriter& w) { w.Write(std::int64_t{-9223372036854775807 - 1}); }, "[-9223372036854775808]"},
        {[](JsonWriter& w) { w.Write(std::numeric_limits<std::uint64_t>::max()); }, "[18446744073709551615]"},
        {[](JsonWriter& w) { w.Write(7u); }, "[7]"},
        {[](JsonWriter& w) { w.Write(true); w.Write(false); }, "[true,false]"},
        {[](JsonWriter& w) { w.WriteNull(); w.Write(static_cast<const char*>(nullptr)); }, "[null,null]"},
        // NaN and infinities have no JSON form; null keeps the document readable.
        {[](JsonWriter& w) { w.Write(std::numeric_limits<double>::quiet_NaN()); }, "[null]"},
        {[](JsonWriter& w) { w.Write(std::numeric_limits<float>::infinity()); }, "[null]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(InArray(c.write), c.expected);
    }
}

TEST(JsonWriterTest, StringEscapes)
{
    const struct
    {
        // Holds a std::string rather than a char pointer so that the zero byte counts as content;
        // a pointer would end there and test an empty string.
        std::string in;
        std::string out;
    } cases[] = {
        {"a\tb\"c\xE4\xB8\xAD", R"("a\tb\"c\u4E2D")"},
        {"\b\f\n\r\\", R"("\b\f\n\r\\")"},
        {"a/b", R"("a/b")"},
        {std::string("\x01\x1F\x7F", 3), R"("\u0001\u001F\u007F")"},
        {std::string(1, '\0'), R"("\u0000")"},
        {"\xC3\xA9", R"("\u00E9")"},
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"}, // outside the BMP: a surrogate pair
        {"\xFF", R"("\uFFFD")"},                   // malformed UTF-8
        {"\xE4\xB8", R"("\uFFFD\uFFFD")"},         // cut sequence
        {"it's", R"("it's")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(InArray([&](JsonWriter& w) { w.Write(std::string_view(c.in)); }), "[" + c.out + "]");
    }
}

TEST(JsonWriterTest, CompactObject)
{
    JsonWriter w;
    w.WriteObjectStart();
    w.WritePropertyName("a");
    w.Write(1);
    w.WritePropertyName("b");
    // The array is the value of "b". Closing it has to bring back the state of the outer object,
    // or the comma before "c" would be lost.
    w.WriteArrayStart();
    w.Write(1);
    w.Write(2);
    w.WriteArrayEnd();
    w.WritePropertyName("c");
    w.WriteObjectStart();
    w.WriteObjectEnd();
    w.WriteObjectEnd();
    EXPECT_EQ(w.ToString(), R"({"a":1,"b":[1,2],"c":{}})");
}

// Each element and each closing bracket starts on a new line, indented by its depth, and a name is
// followed by a colon and one space.
TEST(JsonWriterTest, PrettyPrintUsesTabsAndLineFeeds)
{
    JsonWriter w;
    w.SetPrettyPrint(true);
    w.WriteObjectStart();
    w.WritePropertyName("a");
    w.Write(1);
    w.WritePropertyName("b");
    w.WriteArrayStart();
    w.Write(1);
    w.Write(2);
    w.WriteArrayEnd();
    w.WriteObjectEnd();
    EXPECT_EQ(w.ToString(), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\t1,\n\t\t2\n\t]\n}");

    // An empty container still gets the line feed before its closing bracket, unlike the compact
    // "{}".
    JsonWriter empty;
    empty.SetPrettyPrint(true);
    empty.WriteObjectStart();
    empty.WriteObjectEnd();
    EXPECT_EQ(empty.ToString(), "{\n}");

    JsonWriter nested;
    nested.SetPrettyPrint(true);
    // Two tabs for each level: the inner brackets, at depth one, get two tabs and the outer
    // closing bracket gets none.
    nested.SetIndentValue(2);
    nested.WriteArrayStart();
    nested.WriteArrayStart();
    nested.WriteArrayEnd();
    nested.WriteArrayEnd();
    EXPECT_EQ(nested.ToString(), "[\n\t\t[\n\t\t]\n]");
}

TEST(JsonWriterTest, ValidationRefusesWrongSequences)
{
    const struct
    {
        const char* name;
        // Only the last call of each sequence is wrong; the calls before it are legal and bring
        // the writer to the state under test.
        std::function<void(JsonWriter&)> steps;
        const char* message;
    } cases[] = {
        {"property in array", [](JsonWriter& w) { w.WriteArrayStart(); w.WritePropertyName("x"); }, "Can't add a property here"},
        {"property at top", [](JsonWriter& w) { w.WritePropertyName("x"); }, "Can't add a property here"},
        {"two property names", [](JsonWriter& w) { w.WriteObjectStart(); w.WritePropertyName("x"); w.WritePropertyName("y"); }, "Can't add a property here"},
        {"lone scalar", [](JsonWriter& w) { w.Write(1); }, "Can't add a value here"},
        {"value without name", [](JsonWriter& w) { w.WriteObjectStart(); w.Write(1); }, "Expected a property"},
        {"container without name", [](JsonWriter& w) { w.WriteObjectStart(); w.WriteArrayStart(); }, "Expected a property"},
        {"close array in object", [](JsonWriter& w) { w.WriteObjectStart(); w.WriteArrayEnd(); }, "Can't close an array here"},
        {"close array at top", [](JsonWriter& w) { w.WriteArrayEnd(); }, "Can't close an array here"},
        {"close object in array", [](JsonWriter& w) { w.WriteArrayStart(); w.WriteObjectEnd(); }, "Can't close an object here"},
        {"close object with value due", [](JsonWriter& w) { w.WriteObjectStart(); w.WritePropertyName("x"); w.WriteObjectEnd(); }, "Can't close an object here"},
        {"after the end", [](JsonWriter& w) { w.WriteArrayStart(); w.WriteArrayEnd(); w.WriteArrayStart(); }, "A complete JSON symbol has already been written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JsonWriter w;
        try {
            c.steps(w);
            // Reached only when no step threw, so a sequence that is silently accepted counts as a
            // failure.
            ADD_FAILURE() << "no error";
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonWriterTest, WithoutValidationStrayClosesDoNotBreakTheWriter)
{
    JsonWriter w;
    w.SetValidate(false);
    // Unchecked, the closes are written even with nothing open, and "x" still gets a comma because
    // values came before it: 5, then ], then }, then a comma and "x".
    w.Write(5);
    w.WriteArrayEnd();
    w.WriteObjectEnd();
    w.Write("x");
    EXPECT_EQ(w.ToString(), R"(5]},"x")");
    // Reset has to drop both the old text and the nesting state. Otherwise the validated array
    // below would follow leftovers instead of giving exactly "[]".
    w.Reset();
    w.SetValidate(true);
    w.WriteArrayStart();
    w.WriteArrayEnd();
    EXPECT_EQ(w.ToString(), "[]");
}

} // namespace
} // namespace fw
