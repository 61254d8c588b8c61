/*
 * Checks the reading and writing of the puzzle catalogue: file paths, level sets, the index of
 * counts and the daily calendar rules. The writers are held to exact text and the parsers to round
 * trips, including files the game ships. Damaged input has to come back as an empty result, not as
 * a partly filled one.
 */
#include "tools/catalogue/CatalogueFiles.hpp"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(CatalogueFilesTest, PathsFollowTheResourceLayout)
{
    EXPECT_EQ(CatalogueFiles::LevelSetPath("res", Band::Easy, 0), std::filesystem::path("res/Easy/0.json"));
    EXPECT_EQ(CatalogueFiles::LevelSetPath("res", Band::Expert, 19900),
              std::filesystem::path("res/Expert/19900.json"));
    // Months are written without a leading zero: January gives "2026-1", not "2026-01".
    EXPECT_EQ(CatalogueFiles::DailyPath("res", 2026, 1), std::filesystem::path("res/Daily/2026-1.json"));
    EXPECT_EQ(CatalogueFiles::DailyPath("res", 2035, 12), std::filesystem::path("res/Daily/2035-12.json"));
}

TEST(CatalogueFilesTest, LvSetRoundTrips)
{
    // Both entries have 81 characters per string, one for each cell. The second puzzle differs
    // from the first in its last cell only, so a lost final character or a mixed-up entry shows.
    const std::vector<LvEntry> entries = {{std::string(81, '.'), std::string(81, '1')},
                                          {std::string(80, '.') + "9", std::string(81, '9')}};
    const std::string text = CatalogueFiles::WriteLvSet(entries);
    // rfind with position 0 matches only at the start, so this pins the key order and the absence
    // of spaces.
    EXPECT_EQ(text.rfind("{\"set\":[{\"ques\":\"", 0), 0U);
    std::string error;
    const auto back = CatalogueFiles::ParseLvSet(text, error);
    ASSERT_TRUE(back.has_value()) << error;
    ASSERT_EQ(back->size(), 2U);
    EXPECT_EQ((*back)[1].ques, entries[1].ques);
    EXPECT_EQ((*back)[1].answer, entries[1].answer);
}

TEST(CatalogueFilesTest, ShippedFilesReadBackToTheSameBytes)
{
    // Regenerating the catalogue must not change a byte of what the game ships.
    const std::filesystem::path dir = SUDOKU_RESOURCES_DIR;
    for (const auto& path : {CatalogueFiles::LevelSetPath(dir, Band::Expert, 19900),
                             CatalogueFiles::DailyPath(dir, 2026, 1)}) {
        SCOPED_TRACE(path.string());
        const auto text = CatalogueFiles::ReadFile(path);
        ASSERT_TRUE(text.has_value());
        std::string error;
        const auto entries = CatalogueFiles::ParseLvSet(*text, error);
        ASSERT_TRUE(entries.has_value()) << error;
        // Compares whole texts, so key order, spacing and the final line break count as well as
        // the values.
        EXPECT_EQ(CatalogueFiles::WriteLvSet(*entries), *text);
    }
    const auto index = CatalogueFiles::ReadFile(CatalogueFiles::IndexPath(dir));
    ASSERT_TRUE(index.has_value());
    std::string error;
    const auto counts = CatalogueFiles::ParseLvIndex(*index, error);
    ASSERT_TRUE(counts.has_value()) << error;
    EXPECT_EQ(CatalogueFiles::WriteLvIndex(*counts), *index);
}

TEST(CatalogueFilesTest, DamagedLvSetsAreRejectedWithAReason)
{
    // Some of these are broken JSON (cut short, a trailing comma, bad escapes), others are valid
    // JSON of the wrong shape, such as a missing "answer" or a number where a string belongs. Text
    // after a complete document is refused too.
    const char* const bad[] = {
        "",
        "{",
        "[]",
        "{\"set\":{}}",
        "{\"set\":[{\"ques\":\"1\"}]}",
        "{\"set\":[{\"ques\":1,\"answer\":\"2\"}]}",
        "{\"set\":[{\"ques\":\"1\",\"answer\":\"2\"}]} trailing",
        "{\"set\":[{\"ques\":\"1\",\"answer\":\"2\"},]}",
        "{\"set\":[\"unterminated]}",
        "{\"set\":[{\"ques\":\"\\x\",\"answer\":\"2\"}]}",
        "{\"set\":[{\"ques\":\"\\u12\",\"answer\":\"2\"}]}",
        "{\"set\":[-]}",
        "\xff\xfe{}",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(CatalogueFiles::ParseLvSet(text, error).has_value());
        EXPECT_FALSE(error.empty());
    }
    // Deep nesting is refused instead of exhausting the stack.
    std::string deep = "{\"set\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(CatalogueFiles::ParseLvSet(deep, error).has_value());
}

TEST(CatalogueFilesTest, LvIndexRoundTripsAndKeepsDefaults)
{
    // Only the start date is set here; the other numbers in the expected text come from the
    // defaults of the struct.
    CatalogueCounts r;
    r.DailyStartYear = 2026;
    r.DailyStartMonth = 1;
    const std::string text = CatalogueFiles::WriteLvIndex(r);
    EXPECT_EQ(text,
              "{\"DailyStartYear\":2026,\"DailyStartMonth\":1,\"TotalMonth\":120,\"EasyCount\":20000,"
              "\"MedCount\":20000,\"HardCount\":20000,\"ExpertCount\":20000,\"CountPerSet\":100}\n");
    std::string error;
    // Keys left out of the index keep their defaults and are no error.
    const auto partial = CatalogueFiles::ParseLvIndex("{\"DailyStartYear\":2030,\"DailyStartMonth\":5}", error);
    ASSERT_TRUE(partial.has_value()) << error;
    EXPECT_EQ(partial->DailyStartYear, 2030);
    EXPECT_EQ(partial->DailyStartMonth, 5);
    EXPECT_EQ(partial->TotalMonth, 120);
    EXPECT_EQ(partial->CountPerSet, 100);
    // Covers a number given as a string, a fraction, a value beyond 32 bits (99999999999 is over
    // 2147483647), a root that is not an object, and text after the first document.
    for (const char* bad : {"{\"TotalMonth\":\"120\"}", "{\"EasyCount\":1.5}", "{\"MedCount\":99999999999}", "[1]", "{} {}", "{\"CountPerSet\":100} trailing"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CatalogueFiles::ParseLvIndex(bad, error).has_value());
    }
}

// Dates on both sides of one weekend pin the two changes of band: Thursday is medium, Friday and
// Sunday are hard, and Monday is medium again.
TEST(CatalogueFilesTest, DailyBandsFollowTheWeek)
{
    // 1 January 2026 is a Thursday.
    EXPECT_EQ(CatalogueFiles::DailyBand(2026, 1, 1), Band::Medium);
    EXPECT_EQ(CatalogueFiles::DailyBand(2026, 1, 2), Band::Hard);   // Friday
    EXPECT_EQ(CatalogueFiles::DailyBand(2026, 1, 4), Band::Hard);   // Sunday
    EXPECT_EQ(CatalogueFiles::DailyBand(2026, 1, 5), Band::Medium); // Monday
    // 2028 is divisible by 4 and so a leap year; 2026 is not.
    EXPECT_EQ(CatalogueFiles::DaysInMonth(2028, 2), 29);
    EXPECT_EQ(CatalogueFiles::DaysInMonth(2026, 2), 28);
    EXPECT_EQ(CatalogueFiles::DaysInMonth(2035, 12), 31);
}

} // namespace
} // namespace tools
