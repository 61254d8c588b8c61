// The rules library stands on the standard library alone: no file of it may include a
// header of the engine, the framework or the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(LayeringTest, TheRulesIncludeOnlyThemselvesAndTheStandardLibrary)
{
    const std::filesystem::path dir = std::filesystem::path(SUDOKU_SOURCE_DIR) / "sudoku";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (ext != ".hpp" && ext != ".cpp") {
            continue;
        }
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include \"", 0) == 0) {
                EXPECT_EQ(line.rfind("#include \"sudoku/", 0), 0U) << entry.path().filename() << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 0) << "no sources found under " << dir;
}

} // namespace
