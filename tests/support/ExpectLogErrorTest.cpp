/*
 * Checks the log guard from both ends: an unclaimed error must fail the running test, and a claim
 * must take its matching lines or fail itself. Expected failures are caught with gtest-spi, so
 * those cases pass only when the guard reports. The guard's sink must already be installed over
 * the engine log.
 */
#include "tests/support/ExpectLogError.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

class LogGuardTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

TEST_F(LogGuardTest, UnclaimedErrorFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(engine::Log::Error("the disk is on fire"), "unexpected error logged: the disk is on fire");
}

TEST_F(LogGuardTest, UnclaimedErrorFromAnotherThreadFailsTheTest)
{
    // The failure is recorded on the worker's thread, which the plain macro does not watch.
    // Joining inside the statement makes it land before the macro looks.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { engine::Log::Error("worker broke"); }).join(),
                                           "unexpected error logged: worker broke");
}

TEST_F(LogGuardTest, WarningsAndInfoPass)
{
    engine::Log::Warning("a missing sprite");
    engine::Log::Info("a note");
}

TEST_F(LogGuardTest, ClaimTakesEveryMatchingLine)
{
    tests::ExpectLogError claim("bad save");
    engine::Log::Error("slot 1: bad save");
    engine::Log::Error("slot 2: bad save");
    EXPECT_EQ(claim.Matched(), 2);
}

TEST_F(LogGuardTest, ClaimLeavesOtherErrorsToFail)
{
    // The claim takes "bad save", so its destructor adds nothing and the macro finds the single
    // failure it requires.
    EXPECT_NONFATAL_FAILURE(
        {
            tests::ExpectLogError claim("bad save");
            engine::Log::Error("bad save");
            engine::Log::Error("bad network");
        },
        "unexpected error logged: bad network");
}

TEST_F(LogGuardTest, ClaimThatTakesNothingFails)
{
    EXPECT_NONFATAL_FAILURE({ tests::ExpectLogError claim("bad save"); },
                            "expected an error line containing \"bad save\"");
}

TEST_F(LogGuardTest, ClaimEndsWithItsScope)
{
    {
        tests::ExpectLogError claim("bad save");
        engine::Log::Error("bad save");
    }
    EXPECT_NONFATAL_FAILURE(engine::Log::Error("bad save"), "unexpected error logged: bad save");
}

TEST_F(LogGuardTest, InnerClaimCountsItsOwnLines)
{
    // "bad save" contains both fragments, but the newest claim is searched first, so outer counts
    // only "save lost".
    tests::ExpectLogError outer("save");
    {
        tests::ExpectLogError inner("bad save");
        engine::Log::Error("bad save");
        EXPECT_EQ(inner.Matched(), 1);
    }
    engine::Log::Error("save lost");
    EXPECT_EQ(outer.Matched(), 1);
}

} // namespace
