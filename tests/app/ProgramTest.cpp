#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult
{
    int exitCode;
    std::string output;
};

RunResult RunSudoku(const std::string& args, const std::string& env = "")
{
    std::string cmd = env + " " SUDOKU_EXE " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (pipe && fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("sudoku-program-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ProgramTest, HelpAndUnknownOptions)
{
    auto help = RunSudoku("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);

    auto bad = RunSudoku("--nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option: --nope"), std::string::npos);
}

TEST_F(ProgramTest, HeadlessRunExitsCleanly)
{
    auto r = RunSudoku("--headless --frames 30 --data " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
}

TEST_F(ProgramTest, NoDisplaySaysSoAndFails)
{
    auto r = RunSudoku("--frames 1 --data " + dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

} // namespace
