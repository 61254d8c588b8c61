#pragma once

#include "tools/catalogue/Band.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// One puzzle of a level set as stored: "ques" (81 characters, '.' blank) and "answer".
struct LvEntry
{
    std::string ques;
    std::string answer;
};

/// The counts record stored as LvIndex.json.
struct LvIndexRecord
{
    int DailyStartYear = 2026;
    int DailyStartMonth = 1;
    int TotalMonth = 120;
    int EasyCount = 20000;
    int MedCount = 20000;
    int HardCount = 20000;
    int ExpertCount = 20000;
    int CountPerSet = 100;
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

    static std::string WriteLvIndex(const LvIndexRecord& record);
    /// Members missing from the text keep their defaults; wrong types are an error.
    static std::optional<LvIndexRecord> ParseLvIndex(std::string_view text, std::string& error);

    static bool WriteFile(const std::filesystem::path& path, std::string_view text);
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    static int DaysInMonth(int year, int month);
    /// Mondays to Thursdays get a Medium puzzle, Fridays to Sundays a Hard one.
    static Band DailyBand(int year, int month, int day);
};

} // namespace tools
