/*
 * Exercises a host class put together from lambdas: a static method, a static field and a
 * constructor that hands out shared objects. A call goes by name to a registered lambda, which
 * checks its own argument types before reading them, and the constructor's product is then used
 * through Call and Get. Missing members and a constructor that returns null must surface as
 * HostException with an exact text, while an exception thrown by a registered body must reach the
 * caller.
 */
#include "engine/host/HostClass.hpp"

#include "engine/host/HostException.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A small host-side object: a counter with one field.
class Counter : public HostObject
{
public:
    explicit Counter(std::int32_t start) : value_(start) {}
    std::string ClassName() const override { return "com.example.Counter"; }
    HostValue Call(std::string_view method, const HostArgs& args) override
    {
        if (method == "add") {
            // The check comes before the read, so a wrong count or kind throws and leaves value_
            // as it was.
            CheckHostArgs("com.example.Counter.add", args, {HostType::Int});
            value_ += args[0].AsInt();
            return value_;
        }
        throw HostException("host class com.example.Counter has no method " + std::string(method));
    }
    HostValue Get(std::string_view field) const override
    {
        if (field == "value") {
            return value_;
        }
        throw HostException("host class com.example.Counter has no field " + std::string(field));
    }

private:
    std::int32_t value_;
};

TEST(HostClassTest, StaticCallsFieldsAndConstructor)
{
    HostClass counter("com.example.Counter");
    counter
        .AddStatic("twice",
                   [](const HostArgs& args) {
                       CheckHostArgs("twice", args, {HostType::Long});
                       return HostValue(args[0].AsLong() * 2);
                   })
        .SetStaticField("MAX", 100)
        .SetConstructor([](const HostArgs& args) {
            CheckHostArgs("com.example.Counter.<init>", args, {HostType::Int});
            return std::make_shared<Counter>(args[0].AsInt());
        });

    // 2^33 does not fit 32 bits, so both the argument and the doubled result have to travel as
    // Long without being cut.
    EXPECT_EQ(counter.CallStatic("twice", {std::int64_t{1} << 33}).AsLong(), std::int64_t{1} << 34);
    EXPECT_EQ(counter.GetStatic("MAX").AsInt(), 100);
    EXPECT_TRUE(counter.HasStatic("twice"));
    EXPECT_FALSE(counter.HasStatic("thrice"));

    HostObjectPtr a = counter.New({5});
    HostObjectPtr b = counter.New({10});
    EXPECT_EQ(a->Call("add", {2}).AsInt(), 7);
    EXPECT_EQ(a->Get("value").AsInt(), 7);
    EXPECT_EQ(b->Get("value").AsInt(), 10); // instances are separate
    // The text "5" is a String and is not parsed into the Int that the constructor's check wants.
    EXPECT_THROW(counter.New({"5"}), HostException);
    // An int64_t makes a Long, and it is not narrowed to Int even though 2 would fit.
    EXPECT_THROW(a->Call("add", {std::int64_t{2}}), HostException);
}

TEST(HostClassTest, MissingMembersThrowWithClearMessages)
{
    HostClass bridge("com.calmgrid.Bridge");
    // The constructor exists but returns a null pointer; New must throw then instead of handing
    // the null on.
    bridge.SetConstructor([](const HostArgs&) { return HostObjectPtr(); });
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"static method", [&] { bridge.CallStatic("getFunc", {5}); },
         "host class com.calmgrid.Bridge has no static method getFunc"},
        {"static field", [&] { (void)bridge.GetStatic("VERSION"); },
         "host class com.calmgrid.Bridge has no static field VERSION"},
        {"null from constructor", [&] { (void)bridge.New(); },
         "host class com.calmgrid.Bridge constructor made no object"},
        {"no constructor", [] { (void)HostClass("com.calmgrid.Util").New(); },
         "host class com.calmgrid.Util has no constructor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only when the call did not throw. ADD_FAILURE records that and, unlike FAIL,
            // lets the remaining cases run.
            ADD_FAILURE() << "no exception";
        } catch (const HostException& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(HostClassTest, ExceptionsOfTheBodyPassThrough)
{
    HostClass util("com.example.Util");
    // The lambda spells out its return type because a body that only throws would otherwise be
    // deduced as void.
    util.AddStatic("fail",
                   [](const HostArgs&) -> HostValue { throw std::runtime_error("host side failed"); });
    EXPECT_THROW(util.CallStatic("fail"), std::runtime_error);
}

} // namespace
} // namespace engine
