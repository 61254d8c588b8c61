// The main of every test program: GoogleTest with the log guard, so that an error line a test
// did not claim fails that test.

#include "tests/support/ExpectLogError.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The sanitizers' options travel with the test programs, so a bare ctest (or a test run by hand)
// checks leaks and stops at the first undefined behaviour the way CI does. The environment's
// *SAN_OPTIONS still win; without sanitizers nothing calls these.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" SUDOKU_SOURCE_DIR "/tests/lsan.supp:print_suppressions=0";
}

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    tests::InstallLogGuard();
    return RUN_ALL_TESTS();
}
