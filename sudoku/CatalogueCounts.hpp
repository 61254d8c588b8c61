#pragma once

#include <array>
#include <string_view>

namespace sudoku {

/// The catalogue's counts as the shipped record "LvIndex" holds them: the first month with a
/// daily set, how many months follow, puzzles per difficulty and per set. The game reads it,
/// the catalogue tool writes and re-checks it; both go through the one field table.
struct CatalogueCounts
{
    int DailyStartYear = 0;
    int DailyStartMonth = 0;
    int TotalMonth = 120;
    int EasyCount = 20000;
    int MedCount = 20000;
    int HardCount = 20000;
    int ExpertCount = 20000;
    int CountPerSet = 100;

    struct Field
    {
        std::string_view name;
        int CatalogueCounts::*member;
    };
    /// Stored member names in their stored order.
    static constexpr std::array<Field, 8> kFields = {{
        {"DailyStartYear", &CatalogueCounts::DailyStartYear},
        {"DailyStartMonth", &CatalogueCounts::DailyStartMonth},
        {"TotalMonth", &CatalogueCounts::TotalMonth},
        {"EasyCount", &CatalogueCounts::EasyCount},
        {"MedCount", &CatalogueCounts::MedCount},
        {"HardCount", &CatalogueCounts::HardCount},
        {"ExpertCount", &CatalogueCounts::ExpertCount},
        {"CountPerSet", &CatalogueCounts::CountPerSet},
    }};
};

} // namespace sudoku
