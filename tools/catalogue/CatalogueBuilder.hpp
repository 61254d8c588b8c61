#pragma once

#include "sudoku/Generator.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tools {

using namespace sudoku;

/// The whole catalogue in memory: four bands and the daily months.
struct Catalogue
{
    std::array<std::vector<GeneratedPuzzle>, kBandCount> bands;
    int dailyStartYear = 2026;
    int dailyStartMonth = 1;
    /// One list per month, one puzzle per day in day order.
    std::vector<std::vector<GeneratedPuzzle>> daily;
};

struct CatalogueOptions
{
    std::uint64_t seed = 1;
    int threads = 1;
    int perBand = 20000;
    int months = 120;
    int dailyStartYear = 2026;
    int dailyStartMonth = 1;
};

/// Generates and writes the catalogue. Every puzzle, daily ones included, is
/// distinct from all others up to the Sudoku symmetries.
class CatalogueBuilder
{
public:
    /// Progress lines go to the log; timings per band are in `seconds`.
    static Catalogue Build(const CatalogueOptions& options,
                           std::array<double, kBandCount + 1>* seconds = nullptr,
                           std::array<std::uint64_t, kBandCount + 1>* attempts = nullptr);
    /// Writes the level sets (perBand must be a multiple of 100), the daily sets and LvIndex.json.
    static bool Write(const Catalogue& catalogue, const std::filesystem::path& dir);
};

} // namespace tools
