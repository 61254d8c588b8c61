// The game opens a real window on the display it is given, runs and exits cleanly.

#include <gtest/gtest.h>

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

} // namespace
