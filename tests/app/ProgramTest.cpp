/*
 * Runs the built program as a child process and judges it from outside, by exit code, printed text
 * and the files it leaves. Runs that end by themselves go through RunSudoku, which blocks until
 * the output closes; runs that need a signal use Background, whose log file is polled with
 * WaitForText before the test acts. The fixture gives each test its own folder, handed to the
 * program through --data or used for scripts and copies. Nothing is shared between tests, but
 * several runs inside one test often share a data folder on purpose.
 */
#include "engine/core/AssetArchive.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <vector>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

struct RunResult
{
    int exitCode;
    std::string output;
};

// The command goes through a shell, so `env` may be anything that can stand before a command:
// "umask 022 &&", "cd DIR &&" or the env tool itself. Arguments are not quoted, so a path with a
// space would split into two words. Standard error is merged into the output.
RunResult RunSudoku(const std::string& args, const std::string& env = "")
{
    std::string cmd = env + " " SUDOKU_EXE " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    // A line longer than the buffer arrives in pieces that are joined again here. Reading to the
    // end before pclose also keeps the child from blocking on a full pipe.
    while (pipe && fgets(buf, sizeof buf, pipe)) {
        out += buf;
    }
    // If popen fails, the status of -1 does not count as a normal exit, so the result is exit code
    // -1, the same as for an end by signal.
    int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A run in the background, its output to a file, so a test can signal it and wait for it.
class Background
{
public:
    // Starts the program directly rather than through a shell, so pid_ is the program's own
    // process and a signal reaches it and not a shell in between.
    Background(const std::vector<std::string>& args, const std::filesystem::path& output)
    {
        std::vector<std::string> words = {SUDOKU_EXE};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into the strings of `words`, so the vector has to be complete before this
        // loop and stay alive until the spawn; adding a word later could move them.
        for (auto& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The actions run in the order they were added. Standard error is copied from standard
        // output after that was opened on the file, so both write to one log at one shared offset;
        // the other order would leave errors on the test's own output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // posix_spawn returns an error number instead of setting errno, so anything but 0 means
        // there is no child to wait for.
        if (posix_spawn(&pid_, SUDOKU_EXE, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    // Ends and reaps a child that Wait has not collected, for instance when an assertion leaves
    // the test early. SIGKILL cannot be caught, so the blocking waitpid after it does return.
    ~Background()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Background(const Background&) = delete; // one child
    Background& operator=(const Background&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    void Signal(int signal) const { kill(pid_, signal); }
    /// The exit code once it has ended within `limit`; -1 when it ended by a signal, -2 when still running.
    int Wait(std::chrono::seconds limit)
    {
        auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // With WNOHANG the call returns 0 while the child is still running; just a match with
            // pid_ means it has ended and been reaped.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Once reaped, the number may be given to another process, so it is forgotten here
                // and the destructor does not kill a stranger.
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // pid_ is kept on a timeout, so the caller may wait again and the destructor still ends
        // the child.
        return -2;
    }

private:
    pid_t pid_ = -1;
};

// Until `file` holds `text` (a run has got that far), at most `limit`.
bool WaitForText(const std::filesystem::path& file, const std::string& text, std::chrono::seconds limit)
{
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // The file is opened afresh and read whole on each pass. A log that does not exist yet
        // reads as empty, and text caught half written is found on a later pass.
        std::ifstream in(file);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content.find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgramTest : public ::testing::Test
{
protected:
    // The process id and the test name keep parallel runs apart. The folder is removed but not
    // created: a test that passes it to --data leaves its creation to the program, and one that
    // writes files first must create it itself.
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

TEST_F(ProgramTest, DataFolderAndItsFilesArePrivate)
{
    // A umask of 022 would leave new files readable by group and others, so the privacy checked
    // below has to come from the program and not from the caller's settings.
    auto r = RunSudoku("--headless --frames 30 --data " + dir.string(), "umask 022 &&");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    namespace fs = std::filesystem;
    // The folder must be exactly 0700. Entries inside are checked for group and other bits alone,
    // so 0600 and 0700 both pass.
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        auto mode = entry.status().permissions() & fs::perms::all;
        EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_GE(files, 2) << "the store and the device id at least";
}

TEST_F(ProgramTest, StartUpInitialisesTheClientInOrder)
{
    auto r = RunSudoku("--headless --frames 120 --data " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto begin = r.output.find("客户端开始初始化");
    auto end = r.output.find("客户端初始化结束");
    // Both texts must be found before the positions are compared: npos is the largest value, so a
    // missing end text would otherwise pass as coming later.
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

// The waits a test outside the game acts on report what they saw, one line each on standard output.
TEST_F(ProgramTest, ScriptWaitsReportWhatTheySaw)
{
    std::filesystem::create_directories(dir);
    auto file = dir / "waits.script";
    // The picker is opened, closed with Escape and waited out, then opened again to start an Easy
    // game. The wait-gone before the second click keeps that click from landing while the first
    // picker is still up.
    std::ofstream(file) << "wait-for */Home/Column/NewGameBtn 60\n"
                           "click */Home/Column/NewGameBtn\n"
                           "wait-for */Card/EasyBtn\n"
                           "echo the picker is open\n"
                           "key Escape\n"
                           "wait-gone */Card/EasyBtn 10\n"
                           "click */Home/Column/NewGameBtn\n"
                           "click */Card/EasyBtn\n"
                           "wait-for */Column/Top/Mode\n"
                           "print-text */Column/Top/Mode\n";
    auto r = RunSudoku("--script " + file.string() + " --data " + (dir / "data").string(), "");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The newline at each end makes these whole-line matches, so extra words on the line would
    // fail.
    for (const char* line : {"\ngone */Card/EasyBtn\n", "\nthe picker is open\n", "\ntext */Column/Top/Mode Easy\n"}) {
        EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;
    }
    // The button's rectangle in window pixels: inside the 1080x1920 surface, and not empty.
    auto at = r.output.find("found */Home/Column/NewGameBtn ");
    ASSERT_NE(at, std::string::npos) << r.output;
    int x = -1, y = -1, w = 0, h = 0;
    // A return of 4 means all four numbers were read. The edges are then checked as sums: x 400
    // with w 280 ends at 680, within 1080.
    ASSERT_EQ(std::sscanf(r.output.c_str() + at, "found */Home/Column/NewGameBtn %d %d %d %d", &x, &y, &w, &h), 4);
    EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= 1080 && y + h <= 1920) << x << " " << y << " " << w << " " << h;
    EXPECT_LT(r.output.find("the picker is open"), r.output.find("gone */Card/EasyBtn")) << "reported out of order";
}

// The package and the game speak of one version: the build's and the shipped configuration's agree.
TEST_F(ProgramTest, VersionIsTheConfigurationsAndTheBuildsAlike)
{
    auto r = RunSudoku("--version --data " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The whole output is compared, with standard error merged in, so a single stray log line
    // makes this fail.
    EXPECT_EQ(r.output, "sudoku " SUDOKU_PROJECT_VERSION "\n");
}

// A configuration without a version is a failure, never an empty success.
TEST_F(ProgramTest, VersionFailsWhenTheConfigurationHasNone)
{
    std::filesystem::create_directories(dir / "data" / "Update");
    // A patch that replaces the configuration with text that does not decrypt.
    std::string text = "not a configuration";
    std::vector<std::byte> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    // The archive holds one entry, ClientConfig of type txt, and is written under the data
    // folder's Update directory before the program starts.
    auto patch = engine::AssetArchive::Write({{"ClientConfig", "txt", bytes}});
    std::ofstream(dir / "data" / "Update" / "ClientConfig", std::ios::binary)
        .write(reinterpret_cast<const char*>(patch.data()), static_cast<std::streamsize>(patch.size()));
    auto r = RunSudoku("--version --data " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("holds no version"), std::string::npos) << r.output;
}

// The tour in the README: start-up, the picker, a game, back to the hall with a saved game.
TEST_F(ProgramTest, TheReadmeTourPlays)
{
    std::filesystem::create_directories(dir);
    // The run changes into the test's folder first, because tour.png is expected there; the folder
    // must therefore exist already, or cd fails and the program never starts.
    auto r = RunSudoku("--script " SUDOKU_SOURCE_DIR "/tests/app/tour.script --data " + (dir / "data").string(),
                       "cd " + dir.string() + " &&");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "tour.png"));
}

TEST_F(ProgramTest, PrefsCommandReadsWhatItWrote)
{
    auto data = " --data " + dir.string();
    // Setting and getting are separate processes, so the value can only come back through what the
    // first one stored in the data folder.
    EXPECT_EQ(RunSudoku("prefs set lang zht" + data).exitCode, 0);
    auto got = RunSudoku("prefs get lang" + data);
    EXPECT_EQ(got.exitCode, 0);
    EXPECT_EQ(got.output, "zht\n");
    EXPECT_EQ(RunSudoku("prefs get no-such-key" + data).exitCode, 1);
}

TEST_F(ProgramTest, ScriptFaultsNameTheLine)
{
    std::filesystem::create_directories(dir / "folder.script");
    // One faulty script with the exit code and the part of the message it must produce. A path
    // that is no script file gives 2, a line that fails gives 1.
    struct Case
    {
        const char* name;
        std::string text; // empty: the script is the folder
        int exitCode;
        const char* message;
    };
    // In the binary case the literal is split after \x7f because the E of ELF is a hex digit and
    // would be read into the escape. The length of 19 is given explicitly since the text holds two
    // zero bytes, at which a plain C string would end: 9 for the first line, 1 + 3 + 3 + 2 for the
    // bytes, 1 for the newline.
    const std::vector<Case> cases = {
        {"a folder", "", 2, "not a regular file"},
        {"unknown modifier", "frames 1\nkey Num5 hyper\n", 1, "script line 2: unknown key modifier hyper"},
        {"endless wait", "wait 1e308\n", 1, "script line 1: wait needs seconds from 0 to"},
        {"not a number", "wait nan\n", 1, "script line 1: wait needs seconds"},
        {"never there", "wait-for */NoSuchButton 0.5\n", 1, "script line 1: */NoSuchButton: not there after 0.5 s"},
        {"never gone", "frames 30\nwait-gone */Home/Column/NewGameBtn 0.25\n", 1,
         "script line 2: */Home/Column/NewGameBtn: still there after 0.25 s"},
        {"no window to leave", "wait-paused 0.2\n", 1, "script line 1: not paused after 0.2 s"},
        {"a wait without a path", "wait-for\n", 1, "script line 1: wait-for needs PATH [SECONDS]"},
        {"a limit beyond a day", "wait-gone */Home 1e308\n", 1, "script line 1: wait-gone needs PATH [SECONDS]"},
        {"a limit that is not a number", "wait-resumed soon\n", 1, "script line 1: wait-resumed needs [SECONDS]"},
        {"no text to print", "frames 30\nprint-text */Home/Column/NoSuchLabel\n", 1,
         "script line 2: */Home/Column/NoSuchLabel: no text"},
        {"binary", std::string("frames 1\n\x7f" "ELF\x02\x01\x01\0\0\n", 19), 1,
         "script line 2: not a line of text (control byte 0x7f at column 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = dir / "folder.script";
        if (!c.text.empty()) {
            file = dir / "case.script";
            std::ofstream(file, std::ios::binary) << c.text;
        }
        auto r = RunSudoku("--script " + file.string() + " --data " + (dir / "data").string());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // The message names the byte as 0x7f in printable characters; the raw byte itself must not
        // reach the terminal.
        EXPECT_EQ(r.output.find('\x7f'), std::string::npos) << "control bytes echoed";
    }
}

// A second start on the same data folder says so and leaves; the first ends cleanly on SIGTERM.
TEST_F(ProgramTest, OneCopyPerDataFolderAndSignalsEndARun)
{
    std::filesystem::create_directories(dir);
    Background first({"--headless", "--data", (dir / "data").string()}, dir / "first.log");
    // Stops the test if the spawn failed: kill with a pid of -1 addresses every process the caller
    // may signal, not one child.
    ASSERT_GT(first.Pid(), 0);
    // The second start has to come after the first has taken the folder, or the two would race for
    // it; the end of initialisation is the sign that it is up.
    ASSERT_TRUE(WaitForText(dir / "first.log", "客户端初始化结束", std::chrono::seconds(30))) << ReadAll(dir / "first.log");

    auto second = RunSudoku("--headless --frames 5 --data " + (dir / "data").string());
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.output.find("already running with the data folder"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Data folder"), std::string::npos) << "the second copy went on: " << second.output;
    // One newline means the refusal is the whole output.
    EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;

    first.Signal(SIGTERM);
    // Exit code 0 shows the signal was handled: a process killed by an unhandled SIGTERM has no
    // exit code, and Wait would give -1.
    EXPECT_EQ(first.Wait(std::chrono::seconds(10)), 0) << ReadAll(dir / "first.log");
    EXPECT_NE(ReadAll(dir / "first.log").find("Quitting on SIGTERM"), std::string::npos);

    // With the first gone, the folder is free again.
    EXPECT_EQ(RunSudoku("--headless --frames 5 --data " + (dir / "data").string()).exitCode, 0);
}

TEST_F(ProgramTest, ASignalStopsAScriptAtTheLineItWasOn)
{
    std::filesystem::create_directories(dir);
    // The hour-long wait cannot finish within the test, so an end within the 10 seconds allowed
    // below shows that the signal breaks into it. Unlike a plain run, a script cut short exits
    // with 1.
    std::ofstream(dir / "long.script") << "frames 30\nexpect-log 客户端初始化结束\nwait 3600\nframes 1\n";
    Background run({"--script", (dir / "long.script").string(), "--data", (dir / "data").string()}, dir / "run.log");
    ASSERT_TRUE(WaitForText(dir / "run.log", "客户端初始化结束", std::chrono::seconds(30))) << ReadAll(dir / "run.log");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run.Signal(SIGINT);
    EXPECT_EQ(run.Wait(std::chrono::seconds(10)), 1) << ReadAll(dir / "run.log");
    // Line 3 unless the machine is slow enough for the signal to come during the first frames.
    const std::string log = ReadAll(dir / "run.log");
    EXPECT_TRUE(log.find("script line 3: stopped") != std::string::npos ||
                log.find("script line 1: stopped") != std::string::npos)
        << log;
}

TEST_F(ProgramTest, UnusableDataFolderSaysOnceThatProgressIsNotKept)
{
    std::filesystem::create_directories(dir);
    // A regular file as the parent makes creating the folder fail whoever runs the test;
    // permission bits would not stop root.
    std::ofstream(dir / "file") << "a file where the folder should be";
    // The run still succeeds: without storage the game goes on and warns. The search from first +
    // 1 below proves the warning is not repeated.
    auto r = RunSudoku("--headless --frames 30 --data " + (dir / "file" / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::size_t first = r.output.find("progress will not be kept");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("progress will not be kept", first + 1), std::string::npos) << r.output;
}

TEST_F(ProgramTest, ConfigCommandOnWhatIsNotAFileSaysSo)
{
    std::filesystem::create_directories(dir / "folder");
    for (const char* verb : {"encrypt", "decrypt"}) {
        // Each verb meets each path, six runs in all. /dev/zero never ends, so it has to be
        // refused by its type and not by reading it.
        for (const auto& [path, says] : {std::pair{dir / "folder", "is a directory"},
                                         std::pair{std::filesystem::path("/dev/zero"), "is not a regular file"},
                                         std::pair{dir / "missing.json", "No such file"}}) {
            SCOPED_TRACE(std::string(verb) + " " + path.string());
            auto r = RunSudoku(std::string("config ") + verb + " " + path.string());
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_NE(r.output.find(std::string("sudoku config ") + verb + ": cannot read " + path.string() + ": " + says),
                      std::string::npos)
                << r.output;
        }
    }
}

// The program finds its resources next to itself: a copy beside an empty or partial folder.
TEST_F(ProgramTest, AMissingResourcesFolderEndsStartUpWithOneLine)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir / "bin");
    fs::copy_file(SUDOKU_EXE, dir / "bin" / "sudoku");
    fs::create_directories(dir / "resources" / "UI");
    // The order matters: the first pass needs the UI folder empty, and the second copies UI and en
    // into the same tree, so what is then reported as missing is AESKey.json.
    for (bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "no key records" : "empty");
        if (partial) {
            fs::copy(SUDOKU_SOURCE_DIR "/resources/UI", dir / "resources" / "UI", fs::copy_options::recursive |
                                                                                fs::copy_options::overwrite_existing);
            fs::copy(SUDOKU_SOURCE_DIR "/resources/en", dir / "resources" / "en", fs::copy_options::recursive |
                                                                                fs::copy_options::overwrite_existing);
        }
        std::string cmd = (dir / "bin" / "sudoku").string() + " --headless --frames 30 --data " + (dir / "data").string() +
                          " 2>&1";
        // The copied program is run by hand here because RunSudoku starts SUDOKU_EXE, which would
        // look for resources beside the original.
        FILE* pipe = popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        while (pipe && fgets(buf, sizeof buf, pipe)) {
            out += buf;
        }
        int status = pipe ? pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
        EXPECT_NE(out.find(partial ? "is missing or incomplete (no AESKey.json)" : "is missing or incomplete (no UI/"),
                  std::string::npos)
            << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        // Both passes use one data folder, so the store must be absent after each of them: the
        // resources are checked before it is opened.
        EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db")) << "the store is not touched";
    }
}

TEST_F(ProgramTest, NoDisplaySaysSoAndFails)
{
    // The prefix is the env tool, which removes both display variables and then runs the program.
    // Without --headless or --script a window is wanted, so the start must fail.
    auto r = RunSudoku("--frames 1 --data " + dir.string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

} // namespace
