/*
 * Checks a catalogue directory and gathers errors and statistics in one report. It reads the index
 * and the set files, and entries that pass the form checks become a single item list. That list is
 * searched for repeats up to symmetry, then a sample or the whole of it is solved and rated on
 * several threads, and finally the figures are summed per group. A problem is recorded and the run
 * goes on, so one pass can show many errors. The item list must be complete before the parallel
 * steps, which write into its elements by index.
 */
#include "tools/catalogue/Verifier.hpp"

#include "sudoku/CanonicalForm.hpp"
#include "tools/catalogue/CatalogueFiles.hpp"
#include "sudoku/ExactSolver.hpp"
#include "sudoku/LogicalSolver.hpp"
#include "sudoku/Rng.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

namespace tools {

namespace {

// After 50 errors one closing note is added as the 51st entry, and later ones are dropped.
constexpr std::size_t kMaxErrors = 50;

struct Item
{
    std::string where; // file and entry, for messages
    int group = 0;     // 0..3 bands, 4 daily
    Band expected = Band::Easy;
    Cells ques{};
    Cells answer{};
    std::string canonical;
    // Stays empty for items outside the sample and for those that fail before a rating is
    // accepted; the statistics skip them.
    std::optional<Rating> rating;
};

// Calls f once for each index below n, on the calling thread and threads - 1 helpers, so 4 threads
// start 3. The shared counter hands out indices one at a time, which evens out slow and quick
// items. f runs concurrently and must write to its own index alone or take a lock. The joins come
// before the return because the helpers refer to locals of this call.
template <typename F>
void ParallelFor(std::size_t n, int threads, F&& f)
{
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < n; i = next++) {
            f(i);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (auto& th : pool) {
        th.join();
    }
}

class Checker
{
public:
    explicit Checker(VerifyReport& report) : report_(report) {}

    void Error(const std::string& text)
    {
        // The parallel solving step reports from several threads. Both the size test and the push
        // need the lock, or the cap and the vector could be corrupted. The order of errors from
        // that step depends on thread timing.
        std::lock_guard lock(mutex_);
        if (report_.errors.size() < kMaxErrors) {
            report_.errors.push_back(text);
        } else if (report_.errors.size() == kMaxErrors) {
            report_.errors.push_back("... further errors left out");
        }
    }

    // Reads one set file; false when it is missing or damaged.
    std::optional<std::vector<LvEntry>> Load(const std::filesystem::path& path, std::size_t expected)
    {
        const auto text = CatalogueFiles::ReadFile(path);
        if (!text) {
            Error(path.string() + ": missing");
            return std::nullopt;
        }
        std::string why;
        auto entries = CatalogueFiles::ParseLvSet(*text, why);
        if (!entries) {
            Error(path.string() + ": " + why);
            return std::nullopt;
        }
        // A wrong count is reported, but the entries are still returned so that their contents get
        // checked too.
        if (entries->size() != expected) {
            Error(path.string() + ": " + std::to_string(entries->size()) + " puzzles, expected " +
                  std::to_string(expected));
        }
        return entries;
    }

    // Appends the entry to items when its form is right, and otherwise reports the first problem
    // and drops it. Dropped entries take no part in the repeat search, the solving or the puzzle
    // count.
    void Add(std::vector<Item>& items, const LvEntry& e, std::string where, int group, Band expected)
    {
        Item item;
        item.where = std::move(where);
        item.group = group;
        item.expected = expected;
        bool shapeOk = e.ques.size() == 81 && e.answer.size() == 81;
        // The lengths are tested first, and shapeOk in the loop condition ends the scan at the
        // first bad cell, so neither string is indexed beyond its end.
        for (std::size_t i = 0; shapeOk && i < 81; ++i) {
            shapeOk = (e.ques[i] == '.' || (e.ques[i] >= '1' && e.ques[i] <= '9')) &&
                      e.answer[i] >= '1' && e.answer[i] <= '9';
        }
        if (!shapeOk) {
            Error(item.where + ": \"ques\" or \"answer\" is not 81 cells of the right characters");
            return;
        }
        Geometry::Parse(e.ques, item.ques);
        Geometry::Parse(e.answer, item.answer);
        if (!Geometry::IsCompleteGrid(item.answer)) {
            Error(item.where + ": answer is not a valid grid");
            return;
        }
        for (int c = 0; c < 81; ++c) {
            if (item.ques[c] != 0 && item.ques[c] != item.answer[c]) {
                Error(item.where + ": a given differs from the answer");
                return;
            }
        }
        items.push_back(std::move(item));
    }

private:
    VerifyReport& report_;
    std::mutex mutex_;
};

std::string Fixed(double v, int decimals)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

} // namespace

VerifyReport Verifier::Verify(const std::filesystem::path& dir, const VerifyOptions& options)
{
    VerifyReport report;
    Checker check(report);
    const int threads = std::max(1, options.threads);

    // If the index is missing or unreadable, this keeps its initial values and the checks below
    // still run on them, which can add follow-on errors.
    CatalogueCounts index;
    if (const auto text = CatalogueFiles::ReadFile(CatalogueFiles::IndexPath(dir))) {
        std::string why;
        if (const auto parsed = CatalogueFiles::ParseLvIndex(*text, why)) {
            index = *parsed;
        } else {
            check.Error("LvIndex.json: " + why);
        }
    } else {
        check.Error("LvIndex.json: missing");
    }
    const int counts[kBandCount] = {index.EasyCount, index.MedCount, index.HardCount, index.ExpertCount};
    if (index.CountPerSet != CatalogueFiles::kPerSet) {
        check.Error("LvIndex.json: CountPerSet is not 100");
    }

    std::vector<Item> items;
    for (int b = 0; b < kBandCount; ++b) {
        const auto band = static_cast<Band>(b);
        if (counts[b] != CatalogueFiles::kSetsPerBand * CatalogueFiles::kPerSet) {
            check.Error("LvIndex.json: count of " + std::string(BandInfo::Name(band)) + " is not 20000");
        }
        // The sets visited follow from the fixed layout and not from the counts in the index, so a
        // wrong count there does not hide any file.
        for (int first = 0; first < CatalogueFiles::kSetsPerBand * CatalogueFiles::kPerSet;
             first += CatalogueFiles::kPerSet) {
            const auto path = CatalogueFiles::LevelSetPath(dir, band, first);
            const auto entries = check.Load(path, CatalogueFiles::kPerSet);
            for (std::size_t i = 0; entries && i < entries->size(); ++i) {
                check.Add(items, (*entries)[i],
                          std::string(BandInfo::Name(band)) + "/" + std::to_string(first) + " #" + std::to_string(i),
                          b, band);
            }
        }
    }
    // Checked before the loop because these values drive the date arithmetic and the number of
    // files read. Zero months is accepted and reads no daily files.
    if (index.TotalMonth < 0 || index.TotalMonth > 1200 || index.DailyStartMonth < 1 ||
        index.DailyStartMonth > 12) {
        check.Error("LvIndex.json: daily calendar out of range");
    } else {
        for (int m = 0; m < index.TotalMonth; ++m) {
            // Counts months from zero so that division carries into the year. With a start month
            // of 11 and m = 3, 10 + 3 = 13 gives one year later and month 2.
            const int year = index.DailyStartYear + (index.DailyStartMonth - 1 + m) / 12;
            const int month = (index.DailyStartMonth - 1 + m) % 12 + 1;
            const int days = CatalogueFiles::DaysInMonth(year, month);
            const auto path = CatalogueFiles::DailyPath(dir, year, month);
            const auto entries = check.Load(path, static_cast<std::size_t>(days));
            // Entries beyond the length of the month have no day to belong to, so they are
            // skipped; Load has already reported the wrong count.
            for (std::size_t i = 0; entries && i < entries->size() && static_cast<int>(i) < days; ++i) {
                check.Add(items, (*entries)[i],
                          "Daily/" + std::to_string(year) + "-" + std::to_string(month) + " day " +
                              std::to_string(i + 1),
                          kBandCount, CatalogueFiles::DailyBand(year, month, static_cast<int>(i) + 1));
            }
        }
    }
    report.puzzles = static_cast<int>(items.size());

    // Repeats, up to symmetry, over everything.
    ParallelFor(items.size(), threads, [&](std::size_t i) { items[i].canonical = CanonicalForm::Of(items[i].ques); });
    std::unordered_map<std::string, std::size_t> firstSeen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // emplace keeps the existing entry when the key is known, so a third copy is also reported
        // against the first one. Walking the items in order on one thread keeps these messages in
        // catalogue order.
        const auto [it, fresh] = firstSeen.emplace(items[i].canonical, i);
        if (!fresh) {
            check.Error(items[i].where + ": repeats " + items[it->second].where + " up to symmetry");
        }
    }

    // Uniqueness and band, for the sample.
    std::vector<std::size_t> chosen(items.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        chosen[i] = i;
    }
    // A sample of 0, or one at least as large as the catalogue, leaves the full list in place.
    if (options.sample > 0 && static_cast<std::size_t>(options.sample) < chosen.size()) {
        Rng rng(options.seed);
        for (std::size_t i = 0; i < static_cast<std::size_t>(options.sample); ++i) {
            // A partial shuffle: each step swaps a random pick from the remaining tail into place
            // i, so no item is drawn twice. For 2 out of 5, the first pick comes from places 0 to
            // 4 and the second from 1 to 4.
            const std::size_t j = i + rng.Below(static_cast<std::uint32_t>(chosen.size() - i));
            std::swap(chosen[i], chosen[j]);
        }
        chosen.resize(static_cast<std::size_t>(options.sample));
        // Puts the drawn indices back in catalogue order for the solving step.
        std::sort(chosen.begin(), chosen.end());
    }
    ParallelFor(chosen.size(), threads, [&](std::size_t k) {
        Item& item = items[chosen[k]];
        Cells solution{};
        // Stopping at 2 is enough to tell none, one and several apart without counting further
        // solutions.
        const int n = ExactSolver::CountSolutions(item.ques, 2, &solution);
        if (n != 1) {
            check.Error(item.where + (n == 0 ? ": no solution" : ": more than one solution"));
            return;
        }
        if (solution != item.answer) {
            check.Error(item.where + ": answer is not the solution");
            return;
        }
        LogicalSolver solver(item.ques);
        const Rating rating = solver.Solve();
        if (!rating.solved || solver.Values() != item.answer) {
            check.Error(item.where + ": the logical solver does not finish it");
            return;
        }
        const auto band = BandInfo::Of(rating);
        // An empty band also compares unequal to the expected one, so puzzles outside the bands
        // are reported here. The rating is stored even on a mismatch and counts in the statistics.
        if (band != item.expected) {
            check.Error(item.where + ": rated " +
                        (band ? std::string(BandInfo::Name(*band)) : std::string("outside every band")) +
                        ", expected " + std::string(BandInfo::Name(item.expected)));
        }
        item.rating = rating;
    });

    report.groups.resize(kBandCount + 1);
    for (int g = 0; g < kBandCount; ++g) {
        report.groups[g].name = std::string(BandInfo::Name(static_cast<Band>(g)));
    }
    report.groups[kBandCount].name = "Daily";
    // Runs after the workers have joined, so no lock is needed. Clue figures cover every item in
    // the list, rating figures just the rated ones.
    for (const Item& item : items) {
        GroupStats& s = report.groups[item.group];
        ++s.count;
        const int clues = Geometry::CountGivens(item.ques);
        s.minClues = std::min(s.minClues, clues);
        s.maxClues = std::max(s.maxClues, clues);
        s.sumClues += clues;
        if (item.rating) {
            ++s.rated;
            ++report.rated;
            s.minRating = std::min(s.minRating, item.rating->score);
            s.maxRating = std::max(s.maxRating, item.rating->score);
            s.sumRating += item.rating->score;
            ++s.hardest[static_cast<int>(item.rating->hardest)];
        }
    }
    return report;
}

std::string VerifyReport::Table() const
{
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-7s %6s %6s  %-6s %6s  %-11s %6s  %s\n", "band", "count", "rated",
                  "clues", "mean", "rating", "mean", "hardest technique (of rated)");
    out += line;
    for (const GroupStats& s : groups) {
        // An empty group would divide by zero below and print the starting values 81 and 0 as its
        // clue range.
        if (s.count == 0) {
            continue;
        }
        std::string mix;
        for (int t = 0; t < kTechniqueCount; ++t) {
            if (s.hardest[t] > 0) {
                if (!mix.empty()) {
                    mix += ", ";
                }
                mix += std::string(TechniqueInfo::Name(static_cast<Technique>(t))) + " " +
                       Fixed(100.0 * s.hardest[t] / s.rated, 1) + "%";
            }
        }
        const std::string clues = std::to_string(s.minClues) + "-" + std::to_string(s.maxClues);
        const std::string rating =
            s.rated > 0 ? Fixed(s.minRating, 2) + "-" + Fixed(s.maxRating, 2) : std::string("-");
        // The temporary strings behind the c_str() calls live until the end of this full
        // expression, long enough for snprintf. The technique mix is appended separately, so its
        // length is not bound by the line buffer.
        std::snprintf(line, sizeof line, "%-7s %6d %6d  %-6s %6s  %-11s %6s  ", s.name.c_str(), s.count,
                      s.rated, clues.c_str(), Fixed(s.sumClues / s.count, 2).c_str(), rating.c_str(),
                      s.rated > 0 ? Fixed(s.sumRating / s.rated, 2).c_str() : "-");
        out += line;
        out += mix + "\n";
    }
    return out;
}

} // namespace tools
