// The main of every test program: GoogleTest with the log guard, so that an error line a test
// did not claim fails that test.

#include "tests/support/ExpectLogError.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

// The sanitizers' options travel with the test programs, so a bare ctest (or a test run by hand)
// checks leaks and stops at the first undefined behaviour the way CI does. The environment's
// *SAN_OPTIONS still win; without sanitizers nothing calls these.
namespace {
constexpr const char* kAsanOptions = "detect_leaks=1:abort_on_error=1";
constexpr const char* kUbsanOptions = "print_stacktrace=1:halt_on_error=1";
constexpr const char* kLsanOptions = "suppressions=" SUDOKU_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
} // namespace

extern "C" const char* __asan_default_options() { return kAsanOptions; }
extern "C" const char* __ubsan_default_options() { return kUbsanOptions; }
extern "C" const char* __lsan_default_options() { return kLsanOptions; }

int main(int argc, char** argv)
{
    // Programs a test starts (the game itself) inherit the same options through the environment.
    setenv("ASAN_OPTIONS", kAsanOptions, 0);
    setenv("UBSAN_OPTIONS", kUbsanOptions, 0);
    setenv("LSAN_OPTIONS", kLsanOptions, 0);
    testing::InitGoogleMock(&argc, argv);
    tests::InstallLogGuard();
    return RUN_ALL_TESTS();
}
