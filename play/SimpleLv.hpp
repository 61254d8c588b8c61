#pragma once

#include "framework/json/fwd.hpp"
#include "sudoku/CatalogueCounts.hpp"

#include <string>
#include <vector>

namespace game {

/// One puzzle: 81 characters row by row ("." blank) and its 81-digit solution.
struct SimpleLv
{
    std::string ques;
    std::string answer;
};

/// A level set (100 puzzles) or a daily set (one a day of its month, in day order).
struct LvSet
{
    std::vector<SimpleLv> set;

    /// Reads {"set":[{"ques":…,"answer":…},…]}; throws the JSON model's errors.
    static LvSet FromJson(const fw::JObjectPtr& json);
};

/// The catalogue's counts, from the resource "LvIndex".
struct LvIndex : sudoku::CatalogueCounts
{
    /// The stored record; members it lacks keep their defaults. A missing record logs an error.
    static LvIndex Load();
};

} // namespace game
