/*
 * Pins down the tagged value that carries arguments and results between game and host. Kinds()
 * supplies the samples, and the accessor test tries each sample with each accessor to show that
 * reading does not convert between kinds. The other tests cover round trips, the ordered object
 * map and CheckHostArgs, which compares an argument list with a signature.
 */
#include "engine/host/HostValue.hpp"

#include "engine/host/HostException.hpp"
#include "engine/host/HostProxy.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace engine {
namespace {

// One sample for the accessor test: a label for failure messages, the value, and the type tag that
// its construction must pick.
struct Kind
{
    const char* name;
    HostValue value;
    HostType type;
};

// Many entries rely on implicit conversion to HostValue, so the list also tests which constructor
// is chosen. A string literal must not decay to a pointer and become Bool, a null HostObjectPtr
// must count as Null and not as Object, and 2.5f must become Double.
std::vector<Kind> Kinds()
{
    return {
        {"null", HostValue(), HostType::Null},
        {"nullptr", nullptr, HostType::Null},
        {"null object", HostObjectPtr(), HostType::Null},
        {"string literal", "text", HostType::String},
        {"std::string", std::string("中文"), HostType::String},
        {"int", 7, HostType::Int},
        {"long", std::int64_t{1} << 40, HostType::Long},
        {"bool", true, HostType::Bool},
        {"double", 2.5, HostType::Double},
        {"float widens", 2.5f, HostType::Double},
        {"string map", HostStringMap{{"k", "v"}}, HostType::StringMap},
        {"json array", HostJsonArray{"[1,2]"}, HostType::JsonArray},
        {"bytes", HostBytes{0, 255}, HostType::Bytes},
        {"object", std::make_shared<HostProxy>("com.example.Listener"), HostType::Object},
        {"object map", HostObjectMap{{"n", 1}, {"s", "x"}}, HostType::ObjectMap},
    };
}

// Each accessor accepts exactly its own kind (and AsObject also null); everything else throws.
TEST(HostValueTest, AccessorsAcceptOnlyTheirKind)
{
    // Null has no entry because no accessor is its own. The casts to void drop the results, since
    // all that counts here is whether the accessor throws.
    const std::vector<std::pair<HostType, std::function<void(const HostValue&)>>> accessors = {
        {HostType::String, [](const HostValue& v) { (void)v.AsString(); }},
        {HostType::Int, [](const HostValue& v) { (void)v.AsInt(); }},
        {HostType::Long, [](const HostValue& v) { (void)v.AsLong(); }},
        {HostType::Bool, [](const HostValue& v) { (void)v.AsBool(); }},
        {HostType::Double, [](const HostValue& v) { (void)v.AsDouble(); }},
        {HostType::StringMap, [](const HostValue& v) { (void)v.AsStringMap(); }},
        {HostType::JsonArray, [](const HostValue& v) { (void)v.AsJsonArray(); }},
        {HostType::Bytes, [](const HostValue& v) { (void)v.AsBytes(); }},
        {HostType::Object, [](const HostValue& v) { (void)v.AsObject(); }},
        {HostType::ObjectMap, [](const HostValue& v) { (void)v.AsObjectMap(); }},
    };
    for (const auto& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.value.Type(), kind.type);
        EXPECT_EQ(kind.value.IsNull(), kind.type == HostType::Null);
        for (const auto& [type, access] : accessors) {
            SCOPED_TRACE(std::string(HostValue::TypeName(type)));
            // For a null sample this is true once, at Object, and false for the other nine
            // accessors. For the Int sample 7 it is true only at Int, so AsLong must throw instead
            // of widening.
            bool allowed = type == kind.type || (type == HostType::Object && kind.type == HostType::Null);
            if (allowed) {
                EXPECT_NO_THROW(access(kind.value));
            } else {
                EXPECT_THROW(access(kind.value), HostException);
            }
        }
    }
}

TEST(HostValueTest, ValuesComeBackUnchanged)
{
    EXPECT_EQ(HostValue("text").AsString(), "text");
    // The smallest 32-bit value is written as a subtraction because the literal 2147483648 does
    // not fit int, so putting a minus in front of it would not give an int.
    EXPECT_EQ(HostValue(std::int32_t{-2147483647 - 1}).AsInt(), -2147483647 - 1);
    EXPECT_EQ(HostValue(std::int64_t{1700000000123}).AsLong(), 1700000000123);
    EXPECT_FALSE(HostValue(false).AsBool());
    EXPECT_EQ(HostValue(-0.125).AsDouble(), -0.125);
    EXPECT_EQ(HostValue(HostStringMap{{"a", "1"}, {"b", ""}}).AsStringMap().at("b"), "");
    EXPECT_EQ(HostValue(HostJsonArray{"[\"x\"]"}).AsJsonArray().text, "[\"x\"]");
    // The zero in the middle shows that the bytes are kept by length and do not end at the first
    // zero.
    EXPECT_EQ(HostValue(HostBytes{1, 0, 2}).AsBytes(), (HostBytes{1, 0, 2}));
    auto proxy = std::make_shared<HostProxy>("com.example.Listener");
    // This compares pointers: the value refers to the same object and does not clone it.
    EXPECT_EQ(HostValue(proxy).AsObject(), proxy);
    EXPECT_EQ(HostValue().AsObject(), nullptr);
    // An empty string is a value, not null: the bridge tells "not found" answers apart by this.
    EXPECT_FALSE(HostValue("").IsNull());
}

// The typed map keeps insertion order (the host enumerates it so) and each value's own kind.
TEST(HostValueTest, ObjectMapKeepsOrderAndKinds)
{
    HostObjectMap map;
    map.Put("z", "text");
    map.Put("a", std::int32_t{3});
    map.Put("m", HostJsonArray{"[1]"});
    map.Put("b", true);
    map.Put("a", 2.5); // a second put replaces in place
    HostValue value(map);
    const auto& back = value.AsObjectMap();
    // Five puts leave four entries, as the second put of "a" keeps its place at index 1 and
    // changes its kind from Int to Double.
    ASSERT_EQ(back.Size(), 4u);
    EXPECT_EQ(back.entries[0].first, "z");
    EXPECT_EQ(back.entries[1].first, "a");
    EXPECT_EQ(back.entries[1].second.Type(), HostType::Double);
    EXPECT_EQ(back.entries[2].second.AsJsonArray().text, "[1]");
    EXPECT_TRUE(back.Find("b")->AsBool());
    EXPECT_EQ(back.Find("missing"), nullptr);
    EXPECT_EQ(value, HostValue(map));
    // value holds its own copy of the map, so this put leaves it at four entries and the two no
    // longer compare equal.
    map.Put("extra", 1);
    EXPECT_FALSE(value == HostValue(map));
    EXPECT_EQ(HostValue::TypeName(HostType::ObjectMap), "HashMap<String, Object>");
    // Like every reference kind, a null map passes a signature check.
    EXPECT_NO_THROW(CheckHostArgs("f", {HostValue()}, {HostType::ObjectMap}));
    // An empty string map is not null, and its kind differs from an object map even with nothing
    // in it.
    EXPECT_THROW(CheckHostArgs("f", {HostStringMap{}}, {HostType::ObjectMap}), HostException);
}

TEST(HostValueTest, MismatchMessageNamesBothKinds)
{
    // The number 5 would fit an int, but the stored kind decides, not the size of the number.
    try {
        (void)HostValue(std::int64_t{5}).AsInt();
        FAIL() << "no exception";
    } catch (const HostException& error) {
        EXPECT_STREQ(error.what(), "host value is long, expected int");
    }
}

TEST(HostValueTest, CheckArgsFollowsTheSignature)
{
    using T = HostType;
    struct Case
    {
        const char* name;
        HostArgs args;
        bool fits;
    };
    // The signature checked below is (String, int, int, bool). Null passes in the String place but
    // not in an int place, and a list that is one short or one long fails, so arguments are
    // neither filled in nor ignored.
    const std::vector<Case> cases = {
        {"exact", {"placement", 1, 2, true}, true},
        {"null string", {nullptr, 1, 2, true}, true},
        {"null for int", {"placement", nullptr, 2, true}, false},
        {"long for int", {"placement", std::int64_t{1}, 2, true}, false},
        {"too few", {"placement", 1, 2}, false},
        {"too many", {"placement", 1, 2, true, true}, false},
        {"string for bool", {"placement", 1, 2, "true"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto check = [&] {
            CheckHostArgs("Bridge.showBannerAds", c.args, {T::String, T::Int, T::Int, T::Bool});
        };
        if (c.fits) {
            EXPECT_NO_THROW(check());
        } else {
            EXPECT_THROW(check(), HostException);
        }
    }
    try {
        // This list is wrong twice, with an int in the String place and one argument short. The
        // message prints both lists in full, so a reader sees the whole difference at once.
        CheckHostArgs("Bridge.login", {7}, {T::String, T::Int});
        FAIL() << "no exception";
    } catch (const HostException& error) {
        EXPECT_STREQ(error.what(), "Bridge.login expects (String, int), got (int)");
    }
}

} // namespace
} // namespace engine
