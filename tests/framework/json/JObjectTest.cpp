/*
 * Fixes the rules of JObject: parsing, lookup of absent members, naming of stored values, member
 * order, merging and printing. A value's name is kept in the node itself and set when the node is
 * stored, while lookup goes by the container's own key. Order is visible in Keys(), in iteration
 * and in the printed text, so the order tests compare those after a series of Set and Remove
 * calls.
 */
#include "framework/json/JObject.hpp"

#include "framework/json/Json.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(JObjectTest, ParseGivesObjectsOnly)
{
    EXPECT_EQ(JObject::Parse("[1,2]"), nullptr);
    EXPECT_EQ(JObject::Parse(""), nullptr);
    EXPECT_EQ(JObject::OptParse("[1,2]")->Count(), 0);
    EXPECT_EQ(JObject::OptParse("")->Count(), 0);
    EXPECT_EQ(JObject::OptParse("{bad")->Count(), 0);
    auto def = JObject::New();
    // The fallback comes back as the same pointer, and an explicit null fallback is returned as
    // null. Parse differs: it gives null for empty text or another kind of root, but throws on
    // malformed text.
    EXPECT_EQ(JObject::OptParse("{bad", def), def);
    EXPECT_EQ(JObject::OptParse("[]", nullptr), nullptr);
    EXPECT_THROW((void)JObject::Parse("{bad"), JsonException);
    EXPECT_EQ(JObject::Parse(R"({"a":1})")->Count(), 1);
}

TEST(JObjectTest, MissingMemberIsANamedPlaceholderNotStored)
{
    auto obj = JObject::New();
    auto missing = (*obj)["a"];
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->IsNone());
    EXPECT_EQ(missing->Name(), "a");
    EXPECT_EQ(missing->OptInt(9), 9);
    EXPECT_EQ(obj->Count(), 0);
    EXPECT_FALSE(obj->Has("a"));
}

TEST(JObjectTest, SetNamesTheValueAndNullBecomesJNull)
{
    auto obj = JObject::New();
    obj->Set("a", JTokenPtr());
    EXPECT_TRUE((*obj)["a"]->IsNull());
    EXPECT_EQ(obj->ToString(), R"({"a":null})");
    auto shared = J(3);
    obj->Set("x", shared);
    auto other = JObject::New();
    other->Add("y", shared); // the same node in two containers carries the name given last
    EXPECT_EQ(shared->Name(), "y");
    // The node is now called "y", yet obj still finds it under "x", so a lookup must not rely on
    // the node's name.
    EXPECT_EQ((*obj)["x"], shared);
    obj->Set(7, "seven"); // by position: the decimal text is the name
    EXPECT_EQ((*obj)["7"]->AsString(), "seven");
    EXPECT_EQ((*obj)[7]->AsString(), "seven");
}

TEST(JObjectTest, OrderKeepsPlacesAndReusesFreedOnes)
{
    auto obj = JObject::New();
    for (const char* k : {"a", "b", "c", "d"}) {
        obj->Set(k, 1);
    }
    obj->Set("b", 2); // replacing keeps its place
    EXPECT_EQ(obj->ToString(), R"({"a":1,"b":2,"c":1,"d":1})");
    EXPECT_TRUE(obj->Remove("b"));
    EXPECT_FALSE(obj->Remove("b"));
    obj->Set("e", 5); // takes the place b freed
    EXPECT_EQ(obj->ToString(), R"({"a":1,"e":5,"c":1,"d":1})");
    EXPECT_EQ(obj->Keys(), (std::vector<std::string>{"a", "e", "c", "d"}));
    // No freed place is left, as "e" took the only one, so "f" goes to the end.
    obj->Set("f", 6);
    EXPECT_EQ(obj->ToString(), R"({"a":1,"e":5,"c":1,"d":1,"f":6})");
    obj->Clear();
    EXPECT_EQ(obj->ToString(), "{}");
}

TEST(JObjectTest, LargeObjectsKeepTheSameRules)
{
    auto obj = JObject::New();
    for (int i = 0; i < 40; ++i) {
        obj->Set("k" + std::to_string(i), i);
    }
    obj->Set("k3", 300);
    // Freed places are reused last in, first out: k10 frees place 10, then k20 frees place 20, so
    // new1 lands at 20 and new2 at 10.
    EXPECT_TRUE(obj->Remove("k10"));
    EXPECT_TRUE(obj->Remove("k20"));
    obj->Set("new1", -1); // the last freed place first
    obj->Set("new2", -2);
    EXPECT_EQ(obj->Count(), 40);
    const auto keys = obj->Keys();
    EXPECT_EQ(keys[3], "k3");
    EXPECT_EQ(keys[20], "new1");
    EXPECT_EQ(keys[10], "new2");
    EXPECT_EQ((*obj)["k3"]->AsInt(), 300);
    EXPECT_EQ((*obj)["k39"]->AsInt(), 39);
    EXPECT_TRUE((*obj)["k10"]->IsNone());
    EXPECT_EQ((*obj)["new2"]->AsInt(), -2);
    int n = 0;
    // Iteration must visit just the 40 live members, and the name in the node must agree with the
    // member's key.
    for (const auto& m : *obj) {
        EXPECT_EQ(m.Value->Name(), m.Name);
        ++n;
    }
    EXPECT_EQ(n, 40);
}

TEST(JObjectTest, MergeRecursesIntoObjectsAndArrays)
{
    auto a = JObject::Parse(R"({"a":{"x":1},"b":[1],"c":{"k":1},"d":[{"p":1},2]})");
    auto b = JObject::Parse(R"({"a":{"y":2},"b":[5,6],"c":[9],"d":[{"q":2},{"r":3}],"e":"new"})");
    // Objects merge by name and arrays by position. So "b" becomes [5,6], "c" is replaced because
    // an object meets an array, and in "d" the first elements combine while 2 gives way to
    // {"r":3}.
    EXPECT_EQ(a->Merge(*b), a);
    EXPECT_EQ(a->ToString(), R"({"a":{"x":1,"y":2},"b":[5,6],"c":[9],"d":[{"p":1,"q":2},{"r":3}],"e":"new"})");
    // Merged-in values are copies: changing the source afterwards leaves the target alone.
    b->Get("c")->AsArray()->Add(10);
    EXPECT_EQ(a->Get("c")->Count(), 1);
    EXPECT_EQ(a->Merge(*a)->ToString(), a->ToString());

    auto merged = JObject::Parse(R"({"a":{"x":1},"b":[1]})");
    merged->Merge(JObject::Parse(R"({"a":{"y":2},"b":[5,6]})"));
    EXPECT_EQ(merged->ToString(), R"({"a":{"x":1,"y":2},"b":[5,6]})");
}

TEST(JObjectTest, PrettyPrintsWithTabs)
{
    auto obj = JObject::Parse(R"({"a":1,"b":[1,2]})");
    // Nesting adds one tab per level. An empty object still breaks the line between its braces.
    EXPECT_EQ(obj->ToFormatString(), "{\n\t\"a\": 1,\n\t\"b\": [\n\t\t1,\n\t\t2\n\t]\n}");
    EXPECT_EQ(JObject::New()->ToFormatString(), "{\n}");
    auto f = JObject::New();
    // A whole-number float prints as 1.0, which keeps it a fraction when the text is read back.
    f->Set("f", 1.0f);
    f->Set("d", 0.5);
    EXPECT_EQ(f->ToString(), R"({"f":1.0,"d":0.5})");
}

} // namespace
} // namespace fw
