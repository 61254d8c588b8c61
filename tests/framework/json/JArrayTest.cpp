/*
 * Pins down JArray's behaviour for access by position, editing, conversion to and from C++
 * containers, parsing and merging. Most tests edit an array and compare its printed JSON, which
 * shows order, null entries and number classes at once. Null pointers handed to the array become
 * JNull nodes, and positions outside the array throw instead of growing it.
 */
#include "framework/json/JArray.hpp"

#include "framework/json/Json.hpp"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(JArrayTest, PositionalAccess)
{
    auto arr = JArray::Parse("[1,2,3]");
    ASSERT_TRUE(arr);
    arr->SetName("list");
    EXPECT_EQ((*arr)[0]->AsInt(), 1);
    EXPECT_EQ((*arr)["2"]->AsInt(), 3); // a numeric name is a position
    // The exception is caught by hand because its text is checked too; ADD_FAILURE is reached only
    // when nothing was thrown.
    try {
        (void)(*arr)[3];
        ADD_FAILURE();
    } catch (const JIndexOutOfRangeException& e) {
        EXPECT_STREQ(e.what(), R"(Index 3 out of array range! (count=3,name="list"))");
    }
    EXPECT_THROW((void)(*arr)[-1], JIndexOutOfRangeException);
    EXPECT_THROW(arr->Set(5, 1), JIndexOutOfRangeException);
    try {
        (void)(*arr)["x"];
        ADD_FAILURE();
    } catch (const JInvalidTypeException& e) {
        EXPECT_STREQ(e.what(), R"(Try to do Get[string]() on Array token! (name="list"))");
    }
    EXPECT_THROW(arr->Set("x", 1), JInvalidTypeException);
    arr->Set(1, JTokenPtr());
    EXPECT_TRUE((*arr)[1]->IsNull());
    arr->Set("0", 9);
    EXPECT_EQ(arr->ToString(), "[9,null,3]");
}

TEST(JArrayTest, EditingOperations)
{
    auto arr = JArray::New();
    EXPECT_EQ(arr->First(), nullptr);
    EXPECT_EQ(arr->Last(), nullptr);
    arr->Add(1);
    arr->Add(JTokenPtr());
    arr->Insert(0, J("a"));
    // Position 3 equals the current count, so this appends; 9 lies beyond the end and throws.
    arr->Insert(3, JTokenPtr());
    EXPECT_THROW(arr->Insert(9, J(1)), JIndexOutOfRangeException);
    arr->AddRange(std::vector<double>{0.5, 2});
    EXPECT_EQ(arr->ToString(), R"(["a",1,null,null,0.5,2.0])");
    EXPECT_EQ(arr->IndexOf(J(1)), 1);
    EXPECT_EQ(arr->IndexOf(J(std::int64_t{1})), -1); // JLong 1 is not JInt 1
    EXPECT_TRUE(arr->Contains(J(nullptr)));
    // Removes only the first match: of the two nulls, one remains.
    EXPECT_TRUE(arr->Remove(J(nullptr)));
    EXPECT_EQ(arr->ToString(), R"(["a",1,null,0.5,2.0])");
    arr->RemoveAt(0);
    EXPECT_THROW(arr->RemoveAt(10), JIndexOutOfRangeException);
    EXPECT_EQ(arr->First()->AsInt(), 1);
    EXPECT_EQ(arr->Last()->AsDouble(), 2.0);
    std::vector<JTokenPtr> dest(5);
    // Four elements starting at 1 just fill the five slots, while starting at 3 would need seven.
    // The pointers are copied, not the nodes.
    arr->CopyTo(dest, 1);
    EXPECT_EQ(dest[1], arr->First());
    EXPECT_THROW(arr->CopyTo(dest, 3), std::out_of_range);
    arr->Clear();
    EXPECT_EQ(arr->Count(), 0);
}

TEST(JArrayTest, FromAndToList)
{
    const std::vector<int> nums{3, 1, 2};
    EXPECT_EQ(JArray::From(nums)->ToString(), "[3,1,2]");
    EXPECT_EQ(JArray::From(nums, [](int n) { return n * 10; })->ToString(), "[30,10,20]");
    EXPECT_EQ(JArray::From(nums, [](int n) { return std::to_string(n); })->ToString(), R"(["3","1","2"])");
    auto arr = JArray::Parse("[1,\"2\",true]");
    EXPECT_EQ(arr->ToList([](const JTokenPtr& e) { return e->OptInt(-1); }), (std::vector<int>{1, 2, -1}));
    EXPECT_EQ(arr->ToArray([](const JTokenPtr& e) { return e->ToString(); }), (std::vector<std::string>{"1", "2", "True"}));
    int sum = 0;
    const auto parsed = JArray::Parse("[1,2,3]"); // keep the pointer: a temporary dies before the loop body
    for (const auto& e : *parsed) {
        sum += e->AsInt();
    }
    EXPECT_EQ(sum, 6);
}

TEST(JArrayTest, ParseAndMerge)
{
    EXPECT_EQ(JArray::Parse("{}"), nullptr);
    EXPECT_EQ(JArray::OptParse("{}")->Count(), 0);
    EXPECT_EQ(JArray::OptParse("[1")->Count(), 0);
    auto arr = JArray::Parse("[{\"a\":1},[1,2],3]");
    // Merging goes by position: the two objects combine, [1,2] with [7] gives [7,2], 3 is replaced
    // by an object of another kind, and the surplus 4 and 5 are appended.
    arr->Merge(JArray::Parse("[{\"b\":2},[7],{\"c\":1},4,5]"));
    EXPECT_EQ(arr->ToString(), R"([{"a":1,"b":2},[7,2],{"c":1},4,5])");
    EXPECT_EQ(arr->Merge(*arr)->Count(), 5);
}

} // namespace
} // namespace fw
