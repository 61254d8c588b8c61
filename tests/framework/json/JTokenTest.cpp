/*
 * Covers the behaviour shared by the JSON node classes: the families of typed reads, path lookup,
 * text output, equality, hashing, creation from C++ values and copying. As*() reads throw on the
 * wrong kind, Get*() reads give an empty optional or null pointer, and Opt*() reads give a
 * fallback and may convert from text. Nodes are built directly on the stack for scalar rules, and
 * through J() or JObject::Parse where names and containers matter. One test switches the current
 * number culture and resets it before it ends.
 */
#include "framework/json/JToken.hpp"

#include "framework/json/Json.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace fw {
namespace {

// Runs f and returns the message of the JsonException it throws, or an empty string when it throws
// nothing. Exceptions of other types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const JsonException& e) {
        return e.what();
    }
    return "";
}

// The gap between the values shows that conversion uses the enumerator's value: B is second in the
// list but must read and print as 2.
enum class Kind
{
    A = 0,
    B = 2,
};

// Lets J() be tested on a user type that supplies its own JSON form.
struct Record : IToJson
{
    int x = 4;
    [[nodiscard]] JObjectPtr ToJson() const override
    {
        auto o = JObject::New();
        o->Set("x", x);
        return o;
    }
};

TEST(JTokenTest, OptReadsFollowTheNodeClass)
{
    EXPECT_EQ(JString("12").OptInt(7), 12);
    EXPECT_EQ(JString("x").OptInt(7), 7);
    EXPECT_EQ(JString(" -3 ").OptLong(7), -3);
    EXPECT_EQ(JString("2.5").OptFloat(1), 2.5f);
    EXPECT_EQ(JString("1,000.5").OptDouble(1), 1000.5);
    EXPECT_EQ(JString("tRuE").OptBool(false), true);
    // A default-constructed JString holds no text at all, which differs from an empty string:
    // string reads give the fallback too.
    EXPECT_EQ(JString().OptInt(7), 7);
    EXPECT_EQ(JString().OptString("d"), "d");
    EXPECT_EQ(JString("2.9").OptInt(7), 7); // integer style only
    // Numeric nodes convert by dropping the fraction towards zero, so 2.9 gives 2 and -2.9 gives
    // -2, whereas the text "2.9" is refused as an integer.
    EXPECT_EQ(JDouble(2.9).OptInt(7), 2);
    EXPECT_EQ(JDouble(-2.9).OptInt(7), -2);
    // Booleans and numbers do not convert into each other, so the fallback is returned here and in
    // the JInt(1).OptBool check below.
    EXPECT_EQ(JBool(true).OptInt(7), 7);
    EXPECT_EQ(JBool(true).OptString(), "True");
    EXPECT_EQ(JBool(false).OptString("x"), "False");
    EXPECT_EQ(JInt(5).OptDouble(0), 5.0);
    EXPECT_EQ(JFloat(1.5f).OptString(), "1.5");
    EXPECT_EQ(JLong(-12).OptString(), "-12");
    EXPECT_EQ(JNull().OptInt(3), 3);
    EXPECT_EQ(JNone("m").OptString("z"), "z");
    EXPECT_EQ(JNone("m").OptString(), "");
    EXPECT_FALSE(JInt(1).OptBool(false));
}

TEST(JTokenTest, NumberConversions)
{
    EXPECT_EQ(JLong(0x100000005LL).AsInt(), 5); // low 32 bits
    EXPECT_EQ(JLong(-1).AsInt(), -1);
    EXPECT_EQ(JFloat(-7.9f).AsLong(), -7);
    // Values out of range and NaN give the smallest integer of the target type. A plain C++ cast
    // would be undefined here, so the conversion has to handle these cases itself.
    EXPECT_EQ(JDouble(1e300).AsInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(JDouble(std::numeric_limits<double>::quiet_NaN()).AsLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(JDouble(1e300).AsFloat(), std::numeric_limits<float>::infinity());
    // 16777217 is 2^24 + 1, one more than a float's 24-bit significand can hold exactly, so it
    // rounds to 16777216.
    EXPECT_EQ(JInt(16777217).AsFloat(), 16777216.0f);
    EXPECT_EQ(JInt(3).GetDouble(), 3.0);
    EXPECT_EQ(JDouble(2.5).GetInt(), 2);
}

// Runs a table of failing calls and compares the whole message, which is made of the operation,
// the token kind and the node's name. The chained case shows that an absent member is a None node
// named "a", and that it is the second index that throws.
TEST(JTokenTest, StrictReadsNameTheOperationKindAndName)
{
    auto obj = JObject::Parse(R"({"s":"12","n":1,"o":{}})");
    ASSERT_TRUE(obj);
    const struct
    {
        std::function<void()> f;
        const char* message;
    } cases[] = {
        {[&] { (void)(*obj)["s"]->AsInt(); }, R"(Try to do AsInt() on String token! (name="s"))"},
        {[&] { (void)(*obj)["n"]->AsString(); }, R"(Try to do AsString() on Number token! (name="n"))"},
        {[&] { (void)(*obj)["o"]->AsArray(); }, R"(Try to do AsArray() on Object token! (name="o"))"},
        {[&] { (void)(*obj)["missing"]->AsBool(); }, R"(Try to do AsBool() on None token! (name="missing"))"},
        {[&] { (void)(*(*obj)["a"])["b"]; }, R"(Try to do Get[string]() on None token! (name="a"))"},
        {[&] { (void)(*(*obj)["n"])[0]; }, R"(Try to do Get[int]() on Number token! (name="n"))"},
        {[&] { (*obj)["n"]->Set("x", 1); }, R"(Try to do Set[string]() on Number token! (name="n"))"},
        {[&] { (*obj)["n"]->Set(0, 1); }, R"(Try to do Set[int]() on Number token! (name="n"))"},
        {[&] { (void)(*obj)["s"]->Count(); }, R"(Try to do Count() on String token! (name="s"))"},
        {[&] { (void)JNull().AsObject(); }, R"(Try to do AsObject() on Null token! (name=""))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorOf(c.f), c.message);
    }
    // ErrorOf catches the base class, so the exact exception type is checked separately.
    EXPECT_THROW((void)(*obj)["s"]->AsInt(), JInvalidTypeException);
}

TEST(JTokenTest, GetReadsGiveNoneForOtherKinds)
{
    JString s("abc");
    EXPECT_EQ(s.GetString(), "abc");
    // Unlike OptInt, GetInt never tries to parse text; a string node gives no value whatever it
    // contains.
    EXPECT_EQ(s.GetInt(), std::nullopt);
    EXPECT_EQ(JInt(1).GetString(), std::nullopt);
    EXPECT_EQ(JNone().GetBool(), std::nullopt);
    EXPECT_EQ(JString().GetString(), std::nullopt);
    EXPECT_EQ(JNull().GetObject(), nullptr);
    EXPECT_EQ(JInt(4).GetValue(), JAny(std::int32_t{4}));
    EXPECT_EQ(JString().AsValue(), JAny(std::monostate{}));
    EXPECT_EQ(JNull().OptValue(JAny(true)), JAny(true));
}

TEST(JTokenTest, PathLookup)
{
    auto obj = JObject::Parse(R"({"a":{"b":[10,{"c":"x"}]},"n":5})");
    ASSERT_TRUE(obj);
    // In a path, digits index into an array and other segments name object members.
    EXPECT_EQ(obj->Get("a.b.1.c")->AsString(), "x");
    EXPECT_EQ(obj->Get("a.b.0")->AsInt(), 10);
    EXPECT_TRUE(obj->Get("a.x")->IsNone());
    EXPECT_EQ(obj->Get("a.x")->Name(), "x");
    const auto past = obj->Get("n.q.r"); // stops at the first non-container
    EXPECT_TRUE(past->IsNone());
    // The walk stops at "n", a number, and the placeholder takes the name of the segment that
    // could not be followed; "r" is never reached.
    EXPECT_EQ(past->Name(), "q");
    EXPECT_EQ(obj->Get("missing.b")->Name(), "b");
    // Called on a scalar, the path is not split, so the whole text becomes the name.
    EXPECT_EQ(JInt(1).Get("p.q")->Name(), "p.q");
    // Arrays are stricter than objects here: a non-numeric segment or a position past the end
    // throws instead of giving a placeholder.
    EXPECT_THROW((void)obj->Get("a.b.k"), JInvalidTypeException);
    EXPECT_THROW((void)obj->Get("a.b.7"), JIndexOutOfRangeException);
}

TEST(JTokenTest, ToStringOfScalarsIsTheValueText)
{
    auto obj = JObject::New();
    obj->Set("k", "abc");
    EXPECT_EQ((*obj)["k"]->ToString(), "abc");
    EXPECT_EQ(obj->ToString(), R"({"k":"abc"})");
    // For scalars ToString gives the bare value, while ToFormatString gives JSON: the same float
    // prints as 1 and as 1.0, and strings gain quotes and escapes.
    EXPECT_EQ(JFloat(1).ToString(), "1");
    EXPECT_EQ(JBool(true).ToString(), "True");
    EXPECT_EQ(JNull().ToString(), "null");
    EXPECT_EQ(JNone().ToString(), "null");
    EXPECT_EQ(JString("a\"b").ToFormatString(), R"("a\"b")");
    EXPECT_EQ(JFloat(1).ToFormatString(), "1.0");
}

TEST(JTokenTest, CultureChangesScalarTextButNotJson)
{
    NumberSymbols fr;
    fr.decimalSeparator = ",";
    fr.groupSeparator = "\xC2\xA0";
    JsonCulture::SetCurrent(fr);
    auto obj = JObject::New();
    obj->Set("f", 0.5f);
    obj->Set("s", "2,5");
    EXPECT_EQ((*obj)["f"]->ToString(), "0,5");
    EXPECT_EQ((*obj)["f"]->OptString(), "0,5");
    EXPECT_EQ((*obj)["s"]->OptDouble(0), 2.5);
    // JSON text must keep the point whatever the culture, or it could not be read back; only
    // scalar text and text-to-number reads follow the culture.
    EXPECT_EQ(obj->ToString(), R"({"f":0.5,"s":"2,5"})");
    EXPECT_EQ(JObject::Parse(R"({"x":0.25})")->Get("x")->AsFloat(), 0.25f);
    // Needed for the last check, and so that later tests do not read numbers with these
    // separators.
    JsonCulture::Reset();
    EXPECT_EQ((*obj)["f"]->ToString(), "0.5");
}

TEST(JTokenTest, EqualityAndHash)
{
    EXPECT_TRUE(JInt(1) == JInt(1));
    EXPECT_FALSE(JInt(1) == JLong(1));
    EXPECT_FALSE(JInt(1) == JFloat(1));
    EXPECT_TRUE(JString("a") == JString("a"));
    EXPECT_FALSE(JString("a") == JString("A"));
    EXPECT_FALSE(JString("") == JString());
    EXPECT_TRUE(JNone("x") == JNone("y"));
    EXPECT_TRUE(JNull() == JNull());
    EXPECT_FALSE(JNull() == JNone());
    // NaN nodes count as equal, although the floats themselves compare unequal.
    EXPECT_TRUE(JFloat(std::numeric_limits<float>::quiet_NaN()) == JFloat(std::numeric_limits<float>::quiet_NaN()));
    auto a = JObject::New();
    auto b = JObject::New();
    // Containers compare by identity, so two empty objects differ and an object equals only
    // itself.
    EXPECT_FALSE(*a == *b);
    EXPECT_TRUE(*a == *a);
    EXPECT_TRUE(JToken::Equals(nullptr, nullptr));
    EXPECT_FALSE(JToken::Equals(J(1), nullptr));
    EXPECT_TRUE(JToken::Equals(J(1), J(1)));
    EXPECT_EQ(JInt(-5).HashCode(), JInt(-5).HashCode());
    EXPECT_EQ(JNull().HashCode(), 0u);
    EXPECT_EQ(JBool(true).HashCode(), 1u);
    EXPECT_EQ(JInt(7).HashCode(), 7u);
    // The hash combines both halves of the 64-bit value: high 1 and low 2 give 3, while the low
    // half alone would give 2.
    EXPECT_EQ(JLong(0x100000002LL).HashCode(), 3u);
    EXPECT_EQ(JString("q").HashCode(), JString("q").HashCode());
}

TEST(JTokenTest, CreateMapsNativeValues)
{
    const struct
    {
        JTokenPtr node;
        JType type;
        const char* json;
    } cases[] = {
        {J(nullptr), JType::Null, "null"},
        {J(true), JType::Bool, "true"},
        {J(5), JType::Number, "5"},
        {J(std::int64_t{5}), JType::Number, "5"},
        {J(1.0f), JType::Number, "1.0"},
        {J(0.5), JType::Number, "0.5"},
        {J("s"), JType::String, "\"s\""},
        {J(std::string("s")), JType::String, "\"s\""},
        {J(std::string_view("s")), JType::String, "\"s\""},
        {J(static_cast<const char*>(nullptr)), JType::Null, "null"},
        {J(std::optional<int>()), JType::Null, "null"},
        {J(std::optional<double>(2.0)), JType::Number, "2.0"},
        {J(Kind::B), JType::Number, "2"},
        {J(std::uint8_t{200}), JType::Number, "200"},
        {J(std::vector<bool>{true, false}), JType::Array, "[true,false]"},
        {J(std::vector<std::string>{"a"}), JType::Array, "[\"a\"]"},
        {J(Record{}), JType::Object, R"({"x":4})"},
        {J(JTokenPtr()), JType::Null, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Null inputs must still produce a node, of type Null, rather than a null pointer.
        ASSERT_TRUE(c.node);
        EXPECT_EQ(c.node->Type(), c.type);
        // Wrapping the node in an array makes it print as JSON; on its own a boolean would print
        // as True and a string without quotes.
        auto holder = JArray::New();
        holder->Add(c.node);
        EXPECT_EQ(holder->ToString(), std::string("[") + c.json + "]");
    }
    // The type is Number for both integer classes, so only the cast tells them apart. Unsigned int
    // goes to JLong because its upper half does not fit in 32 signed bits.
    EXPECT_NE(dynamic_cast<JInt*>(J(5).get()), nullptr);
    EXPECT_NE(dynamic_cast<JLong*>(J(5L).get()), nullptr);
    EXPECT_NE(dynamic_cast<JLong*>(J(5LL).get()), nullptr);
    EXPECT_NE(dynamic_cast<JLong*>(J(5u).get()), nullptr);
    auto same = JObject::New();
    // An existing node is passed through as the same pointer, not copied.
    EXPECT_EQ(J(same), same);
}

TEST(JTokenTest, EnumsAndParsing)
{
    auto obj = JObject::Parse(R"({"d":2})");
    EXPECT_EQ((*obj)["d"]->AsEnum<Kind>(), Kind::B);
    EXPECT_EQ((*obj)["x"]->OptEnum(Kind::A), Kind::A);
    EXPECT_EQ(JToken::Parse(""), nullptr);
    EXPECT_THROW((void)JToken::Parse("{"), JsonException);
    auto def = J(1);
    // Malformed and empty text both return the given fallback itself.
    EXPECT_EQ(JToken::OptParse("{", def), def);
    EXPECT_EQ(JToken::OptParse("", def), def);
}

TEST(JTokenTest, CopyIsDeepAndNameless)
{
    auto obj = JObject::Parse(R"({"a":{"b":[1,2]},"s":"x"})");
    auto copy = std::static_pointer_cast<JObject>(obj->Copy());
    EXPECT_EQ(copy->ToString(), obj->ToString());
    copy->Get("a.b")->AsArray()->Add(3);
    EXPECT_EQ(obj->ToString(), R"({"a":{"b":[1,2]},"s":"x"})");
    // A copied node starts without a name, but the copied members keep theirs, as the last check
    // shows.
    EXPECT_EQ((*obj)["s"]->Copy()->Name(), "");
    EXPECT_EQ(JNone("n").Copy()->Name(), "");
    EXPECT_EQ((*copy)["s"]->Name(), "s");
}

} // namespace
} // namespace fw
