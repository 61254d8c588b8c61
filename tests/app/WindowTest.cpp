// The game opens a real window on the display it is given, runs and exits cleanly.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(WindowTest, OpensAWindowRunsFramesAndExits)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "no display";
    }
    auto dir = std::filesystem::temp_directory_path() / ("sudoku-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string cmd = std::string(SUDOKU_EXE) + " --frames 120 --data " + dir.string() + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("cannot open"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db")) << "the game ran far enough to open its data";
    std::filesystem::remove_all(dir);
}

// The script driver against a real window: the readme's tour plays through it, at the pace of
// the wall clock so that the window's own events come between the scripted ones.
TEST(WindowTest, TheTourScriptPlaysInARealWindow)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        GTEST_SKIP() << "no display";
    }
    auto dir = std::filesystem::temp_directory_path() / ("sudoku-window-script-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string cmd = "cd " + dir.string() + " && SDL_RENDER_DRIVER=software " + std::string(SUDOKU_EXE) +
                            " --script " SUDOKU_SOURCE_DIR "/tests/app/tour.script --window --data " +
                            (dir / "data").string() + " 2>&1";
    const auto started = std::chrono::steady_clock::now();
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "tour.png")) << "the window's picture";
    // 60 frames and 2.5 s of waits.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3200)) << "not at the clock's pace";
    std::filesystem::remove_all(dir);
}

} // namespace
