/*
 * Tests the JSON tokenizer, both directly through JsonReader and through JToken::Parse, which
 * builds nodes from its tokens. Tables of literals and documents fix the number classes, the
 * lenient syntax that is accepted and the exact error messages. The later tests cover the option
 * switches, the nesting limit and thousands of generated inputs. A reader is pulled with Read()
 * until it returns false at the end of the root value; malformed input surfaces as a JsonException
 * during a Read().
 */
#include "framework/json/JsonReader.hpp"

#include "framework/json/Json.hpp"

#include <gtest/gtest.h>

#include <random>

namespace fw {
namespace {

// Drains a reader with default options and returns its error message, or an empty string if the
// text reads through. No nodes are built, so the message comes from the reader alone.
std::string Message(const std::string& text)
{
    try {
        JsonReader reader(text);
        while (reader.Read()) {
        }
    } catch (const JsonException& e) {
        return e.what();
    }
    return "";
}

TEST(JsonReaderTest, ReportsTokensAndValues)
{
    // Reading ends with the root's closing brace, so the unbalanced text after it must not cause
    // an error. 2147483648 is one past the 32-bit maximum and therefore a Long, and 1e40 is too
    // large for a float and therefore a Double.
    JsonReader reader(R"({"a":[1,2147483648,0.5,1e40,"s",true,null],"b":{}} trailing garbage ][)");
    std::vector<JsonToken> tokens;
    while (reader.Read()) {
        tokens.push_back(reader.Token());
        if (reader.Token() == JsonToken::Long) {
            EXPECT_EQ(std::get<std::int64_t>(reader.Value()), 2147483648LL);
        }
        if (reader.Token() == JsonToken::Float) {
            EXPECT_EQ(std::get<float>(reader.Value()), 0.5f);
        }
    }
    const std::vector<JsonToken> expected = {
        JsonToken::ObjectStart, JsonToken::PropertyName, JsonToken::ArrayStart, JsonToken::Int,
        JsonToken::Long, JsonToken::Float, JsonToken::Double, JsonToken::String, JsonToken::Boolean,
        JsonToken::Null, JsonToken::ArrayEnd, JsonToken::PropertyName, JsonToken::ObjectStart,
        JsonToken::ObjectEnd, JsonToken::ObjectEnd,
    };
    EXPECT_EQ(tokens, expected);
    EXPECT_TRUE(reader.EndOfJson());
    // Reading on after the end keeps returning false instead of starting on the trailing text.
    EXPECT_FALSE(reader.Read());
}

// Integers take the first type that fits: 32-bit, then signed 64-bit, then unsigned 64-bit, which
// is still reported as Long. Literals with a fraction or exponent become floats unless they exceed
// the float range, and then doubles.
TEST(JsonReaderTest, ClassifiesNumbers)
{
    const struct
    {
        const char* literal;
        JsonToken token;
        JsonValue value;
    } cases[] = {
        {"0", JsonToken::Int, std::int32_t{0}},
        {"-2147483648", JsonToken::Int, std::int32_t{-2147483647 - 1}},
        {"2147483647", JsonToken::Int, std::int32_t{2147483647}},
        {"2147483648", JsonToken::Long, std::int64_t{2147483648LL}},
        {"-9223372036854775808", JsonToken::Long, std::int64_t{-9223372036854775807LL - 1}},
        {"9223372036854775808", JsonToken::Long, std::uint64_t{9223372036854775808ULL}},
        {"18446744073709551615", JsonToken::Long, std::uint64_t{18446744073709551615ULL}},
        {"0.1", JsonToken::Float, 0.1f},
        {"1E2", JsonToken::Float, 100.0f},
        {"1e-50", JsonToken::Float, 0.0f}, // too small for a float becomes zero
        {"1e40", JsonToken::Double, 1e40},
        {"-1.5e300", JsonToken::Double, -1.5e300},
        {"1e400", JsonToken::Int, std::int32_t{0}}, // beyond double: falls through to the integer rules
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        JsonToken token = JsonToken::None;
        JsonValue value;
        JsonReader::ProcessNumber(c.literal, token, value);
        EXPECT_EQ(token, c.token);
        // Comparing variants also compares the alternative held, so a 32-bit 0 would not match a
        // 64-bit 0.
        EXPECT_EQ(value, c.value);
    }
}

TEST(JsonReaderTest, AcceptsLenientSyntax)
{
    const struct
    {
        const char* text;
        const char* printed;
    } cases[] = {
        {"[5]", "[5]"},
        {" \t\r\n\v\f[ 1 , 2 ]", "[1,2]"},
        {"{\"a\":1, /* note */ \"b\":'x'}", R"({"a":1,"b":"x"})"},
        {"{\"a\":1, // line\n \"b\":2}", R"({"a":1,"b":2})"},
        {"['it\\'s', \"say \\\"hi\\\"\", 'a\"b']", R"(["it's","say \"hi\"","a\"b"])"},
        {R"(["\u4e2d\/\b\f\n\r\t\\"])", R"(["\u4E2D/\b\f\n\r\t\\"])"},
        {R"(["\ud83d\ude00", "\ud800x", "\udc00"])", R"(["\uD83D\uDE00","\uD800x","\uDC00"])"},
        {"[\"\xE4\xB8\xAD\"]", R"(["\u4E2D"])"},
        {"[\"\xFF\"]", R"(["\uFFFD"])"}, // malformed UTF-8 inside a string reads as U+FFFD
        {"\xEF\xBB\xBF{}", "{}"},
        {"[1] [2]", "[1]"},
        {"{} garbage", "{}"},
        {"{\"a\":1,\"a\":2}", R"({"a":2})"},
        {"[-0, 0e0, 1.5E+2]", "[0,0.0,150.0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        JTokenPtr node;
        ASSERT_NO_THROW(node = JToken::Parse(c.text));
        ASSERT_TRUE(node);
        EXPECT_EQ(node->ToString(), c.printed);
    }
}

// Input with nothing but spaces or comments is not an error: the first Read() returns false and
// Parse gives null.
TEST(JsonReaderTest, EmptyInputHasNoDocument)
{
    for (const char* text : {"", "   ", "/* only a comment */", "// line"}) {
        SCOPED_TRACE(text);
        JsonReader reader(text);
        EXPECT_FALSE(reader.Read());
        EXPECT_TRUE(reader.EndOfInput());
        EXPECT_EQ(JToken::Parse(text), nullptr);
    }
}

// The message tells what went wrong. "Invalid token" means a well-formed token in the wrong place,
// as in [01], where 0 is complete and 1 is a second value without a comma. "Invalid character"
// means that no token could be formed, and the third wording means the input ended too early. A
// scalar as the root is refused as well.
TEST(JsonReaderTest, RejectsBadInputWithItsMessage)
{
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"5", "Invalid token '5' in input string"},
        {"\"s\"", "Invalid token '\"s\"' in input string"},
        {"true", "Invalid token 'true' in input string"},
        {"[1,]", "Invalid token ']' in input string"},
        {"[,1]", "Invalid token ',' in input string"},
        {"{\"a\" 1}", "Invalid token '1' in input string"},
        {"{1:2}", "Invalid token '1' in input string"},
        {"{\"a\":1,}", "Invalid token '}' in input string"},
        {"[1 2]", "Invalid token '2' in input string"},
        {"[01]", "Invalid token '1' in input string"},
        {"]", "Invalid token ']' in input string"},
        {"[1}", "Invalid token '}' in input string"},
        {"[x]", "Invalid character 'x' in input string"},
        {"[tru]", "Invalid character ']' in input string"},
        {"[+1]", "Invalid character '+' in input string"},
        {"[1.]", "Invalid character ']' in input string"},
        {"[-]", "Invalid character ']' in input string"},
        {"[1e]", "Invalid character ']' in input string"},
        {"[\"\\x\"]", "Invalid character 'x' in input string"},
        {"[\"\\u12G4\"]", "Invalid character 'G' in input string"},
        {"[\"a\nb\"]", "Invalid character '\\x0A' in input string"},
        {"[/x]", "Invalid character 'x' in input string"},
        {"[\xE4\xB8\xAD]", "Invalid character '\xE4\xB8\xAD' in input string"},
        {"[", "Input doesn't evaluate to proper JSON text"},
        {"{\"a\":", "Input doesn't evaluate to proper JSON text"},
        {"{\"a\"", "Input doesn't evaluate to proper JSON text"},
        {"[\"abc", "Input doesn't evaluate to proper JSON text"},
        {"[\"\\u12", "Input doesn't evaluate to proper JSON text"},
        {"[1", "Input doesn't evaluate to proper JSON text"},
        {"[1.", "Input doesn't evaluate to proper JSON text"},
        {"[nul", "Input doesn't evaluate to proper JSON text"},
        {"[1 /* open", "Input doesn't evaluate to proper JSON text"},
        {"[9223372036854775808]", "Can not cast from UInt64 to JLong!"},
        {"[18446744073709551615]", "Can not cast from UInt64 to JLong!"},
        // Beyond every 64-bit type, of any length and either sign: refused the same way, never 0.
        {"[18446744073709551616]", "Integer 18446744073709551616 is beyond the 64-bit range"},
        {"[99999999999999999999]", "Integer 99999999999999999999 is beyond the 64-bit range"},
        {"[999999999999999999999]", "Integer 999999999999999999999 is beyond the 64-bit range"},
        {"[-9223372036854775809]", "Integer -9223372036854775809 is beyond the 64-bit range"},
        {"[-99999999999999999999]", "Integer -99999999999999999999 is beyond the 64-bit range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)JToken::Parse(c.text);
            // Reached only when Parse returned normally, which is itself the failure.
            ADD_FAILURE() << "parsed";
        } catch (const JsonException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(JsonReaderTest, OptionsSwitchOffTheLenientForms)
{
    JsonReader noComments("[1 /* c */]");
    noComments.SetAllowComments(false);
    // The opening bracket and the number read normally; only the third Read() meets the comment
    // and throws.
    EXPECT_TRUE(noComments.Read());
    EXPECT_TRUE(noComments.Read());
    EXPECT_THROW(noComments.Read(), JsonException);

    JsonReader noSingle("['x']");
    noSingle.SetAllowSingleQuotedStrings(false);
    EXPECT_TRUE(noSingle.Read());
    // With default options the single-quoted string is accepted, so the only complaint is the
    // unclosed array. With the switch off, the quote itself makes the second Read() throw.
    EXPECT_EQ(Message("['x'"), "Input doesn't evaluate to proper JSON text");
    EXPECT_THROW(noSingle.Read(), JsonException);
}

TEST(JsonReaderTest, DeepNestingIsAnErrorNotAStackOverflow)
{
    // Nesting of exactly MaxDepth levels must still parse; the limit refuses only what goes
    // deeper.
    const int ok = JsonReader::MaxDepth;
    std::string fits = std::string(static_cast<std::size_t>(ok), '[') + std::string(static_cast<std::size_t>(ok), ']');
    EXPECT_NO_THROW((void)JToken::Parse(fits));
    EXPECT_EQ(Message(std::string(100000, '[')), "Input nests deeper than 512 levels");
    // A brace directly after a brace is refused because a member name is expected there, so this
    // input never gets near the depth limit. The string built below gives names to its objects in
    // order to reach it.
    EXPECT_EQ(Message(std::string(100000, '{') ), "Invalid token '{' in input string");
    std::string objects;
    for (int i = 0; i < 100000; ++i) {
        objects += "{\"a\":";
    }
    EXPECT_EQ(Message(objects), "Input nests deeper than 512 levels");
}

// Random bytes, truncations and mutations of a valid document: every outcome is a node or
// a JsonException, and whatever parses prints and reads back to the same text.
TEST(JsonReaderTest, HostileInputNeverCrashes)
{
    // The seed document mixes comments, single quotes, escapes, exponents, a 64-bit integer and
    // null, so that cuts and edits land in many different parts of the reader.
    const std::string valid =
        R"({"difficulty":2,"index":1234,"timeSpend":"83.5","mistakeSpend":1,"hintAvailable":3,)"
        R"("blocks":[{"answer":5,"trap":true,"userAnswer":0,"hintNum":[false,true,false]}],)"
        R"("name":'ab\u4e2d\"c', /* c */ "f":[1.5e3,-0.25,1E-05,2147483648,null],"saveTime":1700000000})";
    ASSERT_TRUE(JToken::Parse(valid));
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    std::mt19937 rng(20240601);
    // A JsonException from the first parse is an accepted outcome, and so is null for blank input.
    // If a node results, its compact text must parse again and print identically, and the indented
    // form must lead to the same compact text.
    auto check = [](const std::string& text) {
        JTokenPtr node;
        try {
            node = JToken::Parse(text);
        } catch (const JsonException&) {
            return;
        }
        if (node) {
            const std::string printed = node->ToString();
            const auto again = JToken::Parse(printed);
            ASSERT_TRUE(again) << printed;
            ASSERT_EQ(again->ToString(), printed);
            ASSERT_EQ(JToken::Parse(node->ToFormatString())->ToString(), printed);
        }
    };
    // Structural characters plus the letters and signs of literals, numbers, escapes and comments,
    // so random picks often form partial tokens.
    const std::string alphabet = "{}[]:,\"'\\/*-+.0123456789eEtrufalsn \t\nxu";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // The four kinds of input take turns, giving 750 rounds each.
        switch (round % 4) {
        case 0: { // random bytes
            text.resize(rng() % 64);
            for (auto& ch : text) {
                ch = static_cast<char>(rng() & 0xFF);
            }
            break;
        }
        case 1: // truncation
            // The length is at most one less than the full size, so something is always cut off.
            text = valid.substr(0, rng() % valid.size());
            break;
        case 2: { // point mutations
            text = valid;
            // One to four edits, each of which removes at most one byte, so the text cannot become
            // empty and the modulo by its size stays valid.
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int k = 0; k < edits; ++k) {
                const auto at = rng() % text.size();
                switch (rng() % 3) {
                case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
                case 1: text.erase(at, 1); break;
                default: text.insert(at, 1, static_cast<char>(rng() & 0xFF)); break;
                }
            }
            break;
        }
        default: { // random structural soup
            text.resize(1 + rng() % 80);
            for (auto& ch : text) {
                ch = alphabet[rng() % alphabet.size()];
            }
            // A root must be an array or object, so a forced opening bracket gets the text past
            // the first token. The length is at least 1, so index 0 exists.
            text[0] = (rng() & 1) ? '[' : '{';
            break;
        }
        }
        SCOPED_TRACE(text);
        check(text);
        // A failed ASSERT inside the lambda returns only from the lambda, so the loop has to check
        // for it and stop.
        if (HasFatalFailure()) {
            return;
        }
    }
}

} // namespace
} // namespace fw
