/*
 * Checks that ForEachAsync hands out one item at a time and moves on only when the continuation is
 * called, with the final callback run after the last item.
 */
#include "shell/AsyncExt.hpp"

#include <gtest/gtest.h>
#include <string>

namespace game {
namespace {

TEST(AsyncExtTest, WalksOnlyWhenTheContinuationIsCalled)
{
    std::vector<AsyncExt::Next> pending;
    std::string seen;
    int done = 0;
    AsyncExt::ForEachAsync<char>({'a', 'b', 'c'}, [&](const char& c, AsyncExt::Next next) {
        seen += c;
        pending.push_back(std::move(next));
    }, [&] { ++done; });
    EXPECT_EQ(seen, "a");
    pending[0]();
    EXPECT_EQ(seen, "ab");
    // One enumerator for the whole walk: calling a continuation twice advances twice.
    pending[1]();
    // The call before this one visited "c"; this one finds the list at its end and runs the final
    // callback, although the continuation given with "c" was never used.
    pending[1]();
    EXPECT_EQ(seen, "abc");
    EXPECT_EQ(done, 1);
}

TEST(AsyncExtTest, EmptyListCallsTheFinalCallbackAtOnce)
{
    int done = 0;
    AsyncExt::ForEachAsync<int>({}, [](const int&, AsyncExt::Next) { FAIL(); }, [&] { ++done; });
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace game
