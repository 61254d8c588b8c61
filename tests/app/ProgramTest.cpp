#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST_F(ProgramTest, StartUpInitialisesTheClientInOrder)
{
    auto r = RunSudoku("--headless --frames 120 --data " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto begin = r.output.find("客户端开始初始化");
    auto end = r.output.find("客户端初始化结束");
    ASSERT_NE(begin, std::string::npos) << r.output;
    ASSERT_NE(end, std::string::npos) << r.output;
    EXPECT_LT(begin, end);
}

TEST_F(ProgramTest, ScriptsPassOrNameTheFailingLine)
{
    std::filesystem::create_directories(dir);
    auto good = dir / "good.txt";
    std::ofstream(good) << "# start-up\nframes 30\nexpect-log 客户端初始化结束\nscreenshot " << (dir / "s.png").string()
                        << "\n";
    auto ok = RunSudoku("--script " + good.string() + " --data " + (dir / "d1").string());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "s.png"));

    auto bad = dir / "bad.txt";
    std::ofstream(bad) << "frames 2\n\nclick */NoSuchButton\nframes 1\n";
    auto failed = RunSudoku("--script " + bad.string() + " --data " + (dir / "d2").string());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.output.find("script line 3"), std::string::npos) << failed.output;
}

// The tour in the README: start-up, the picker, a game, back to the hall with a saved game.
TEST_F(ProgramTest, TheReadmeTourPlays)
{
    std::filesystem::create_directories(dir);
    auto r = RunSudoku("--script " SUDOKU_SOURCE_DIR "/tests/app/tour.script --data " + (dir / "data").string(),
                       "cd " + dir.string() + " &&");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "tour.png"));
}

TEST_F(ProgramTest, PrefsCommandReadsWhatItWrote)
{
    auto data = " --data " + dir.string();
    EXPECT_EQ(RunSudoku("prefs set lang zht" + data).exitCode, 0);
    auto got = RunSudoku("prefs get lang" + data);
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.output, "zht\n");
    EXPECT_EQ(RunSudoku("prefs get no-such-key" + data).exitCode, 1);
}

TEST_F(ProgramTest, NoDisplaySaysSoAndFails)
{
    auto r = RunSudoku("--frames 1 --data " + dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

} // namespace
