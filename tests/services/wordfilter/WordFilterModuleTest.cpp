/*
 * Runs WordFilterModule over a table of texts, then checks how its word list is split and how it
 * is loaded when the client starts. Filter returns whether a word was found and hands the
 * resulting text back through its second argument. The list is optional: until one is set or
 * loaded, nothing matches.
 */
#include "services/wordfilter/WordFilterModule.hpp"

#include "shell/Client.hpp"
#include "startup/GameClient.hpp"
#include "tests/support/GameFixture.hpp"

namespace game {
namespace {

TEST(WordFilterModuleTest, Cases)
{
    struct Case
    {
        const char* name;
        std::string words;
        std::string content;
        // How many foreign characters may stand between two letters of a word. With 1, "abc" is
        // found in "abXc" and the gap is replaced too, giving four stars; with 0 it is not found.
        int depth;
        bool checkOnly;
        bool trim;
        std::string replace;
        bool expected;
        std::string result;
    };
    // Some results are easy to misread. In "aXXXac" the search commits to the first "a" and does
    // not retry from the later one, so "ac" is missed. Replacement counts characters, not bytes:
    // "坏x词" becomes three stars. Replaced text is not searched again, so "aa" with "aa" for each
    // "a" stops at "aaaa".
    const Case cases[] = {
        {"gap of one at depth 1", "abc", "abXc", 1, false, false, "*", true, "****"},
        {"gap of one at depth 0", "abc", "abXc", 0, false, false, "*", false, "abXc"},
        {"case is ignored", "b", "aBc", 0, false, false, "*", true, "a*c"},
        {"every occurrence", "b", "abcb", 0, false, false, "#", true, "a#c#"},
        {"check only leaves the text", "b", "  abc ", 0, true, true, "*", true, "abc"},
        {"word of replacement characters is skipped", "**\r\nzz", "a**b", 0, false, false, "*", false, "a**b"},
        {"empty entries are kept and skipped", "\r\n\r\nc", "abc", 0, false, false, "*", true, "ab*"},
        {"greedy first occurrence", "ac", "aXXXac", 0, false, false, "*", false, "aXXXac"},
        {"chinese words", "坏词", "这是坏x词", 1, false, false, "*", true, "这是***"},
        {"replacement holding the word", "a", "aa", 0, false, false, "aa", true, "aaaa"},
        {"trim", "zz", "  text  ", 0, false, true, "*", false, "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WordFilterModule filter;
        filter.SetWordList(c.words);
        std::string result;
        EXPECT_EQ(filter.Filter(c.content, result, c.depth, c.checkOnly, c.trim, c.replace), c.expected);
        EXPECT_EQ(result, c.result);
    }
}

TEST(WordFilterModuleTest, WithoutAListNothingIsFound)
{
    WordFilterModule filter;
    std::string result;
    EXPECT_FALSE(filter.Filter("abc", result, 1, false, false, "*"));
    EXPECT_EQ(result, "abc");
    filter.SetWordList("a\r\n\r\nb");
    ASSERT_TRUE(filter.FilterWords());
    EXPECT_EQ(*filter.FilterWords(), (std::vector<std::string>{"a", "", "b"}));
}

class WordFilterLoadTest : public tests::GameFixture
{
};

TEST_F(WordFilterLoadTest, ReadyLoadsTheListWithoutBlocking)
{
    // Must be written before Init, because the list is read while the client starts.
    WriteResource("WordFilter.txt", "bad\r\nworse");
    GameClient::Create().Init(nullptr);
    Frames(3);
    ASSERT_TRUE(Client::IsInited());
    // Loading goes on in the background, so it gets a few more frames after the client is ready.
    Frames(3);
    const auto& words = Client::Ins()->WordFilter->FilterWords();
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"bad", "worse"}));
}

TEST_F(WordFilterLoadTest, AMissingListStaysNone)
{
    GameClient::Create().Init(nullptr);
    Frames(8);
    EXPECT_FALSE(Client::Ins()->WordFilter->FilterWords());
}

} // namespace
} // namespace game
