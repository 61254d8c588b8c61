#pragma once

#include "sudoku/Band.hpp"
#include "sudoku/CatalogueCounts.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

using namespace sudoku;

/// One puzzle of a level set as stored: "ques" (81 characters, '.' blank) and "answer".
struct LvEntry
{
    std::string ques;
    std::string answer;
};

/// Layout and text form of the shipped catalogue: level sets
/// "<Band>/<first index>.json", daily sets "Daily/<year>-<month>.json" and "LvIndex.json".
class CatalogueFiles
{
public:
    static constexpr int kSetsPerBand = 200;
    static constexpr int kPerSet = 100;

    static std::filesystem::path LevelSetPath(const std::filesystem::path& dir, Band band, int firstIndex);
    static std::filesystem::path DailyPath(const std::filesystem::path& dir, int year, int month);
    static std::filesystem::path IndexPath(const std::filesystem::path& dir);

    /// Compact one-line form: {"set":[{"ques":"...","answer":"..."},...]}.
    static std::string WriteLvSet(const std::vector<LvEntry>& entries);
    /// None, with a reason, for text that is not an object with a "set" array
    /// of objects holding string members "ques" and "answer".
    static std::optional<std::vector<LvEntry>> ParseLvSet(std::string_view text, std::string& error);

    static std::string WriteLvIndex(const CatalogueCounts& record);
    /// Members missing from the text keep their defaults; wrong types are an error.
    static std::optional<CatalogueCounts> ParseLvIndex(std::string_view text, std::string& error);

    static bool WriteFile(const std::filesystem::path& path, std::string_view text);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    static int DaysInMonth(int year, int month);
    /// Mondays to Thursdays get a Medium puzzle, Fridays to Sundays a Hard one.
    static Band DailyBand(int year, int month, int day);
};

} // namespace tools
