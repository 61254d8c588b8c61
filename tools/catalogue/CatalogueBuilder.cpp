/*
 * Builds the puzzle catalogue in memory and writes it out as JSON files. Build first generates the
 * level puzzles band by band, then works out which days need a Medium or a Hard puzzle, generates
 * those in two batches and deals them out by date. One set of seen puzzles runs through all the
 * generation, which keeps daily puzzles distinct from level puzzles too. Write turns the result
 * into level sets, monthly sets and an index, with paths and text supplied by CatalogueFiles.
 */
#include "tools/catalogue/CatalogueBuilder.hpp"

#include "tools/catalogue/CatalogueFiles.hpp"
#include "engine/core/Log.hpp"

#include <chrono>
#include <unordered_set>

namespace tools {

namespace {

// Stream ids keep the bands' random sequences apart.
constexpr std::uint64_t kDailyMediumStream = 10;
// The level bands use their own index as stream id, so the daily ids must stay outside 0 to
// kBandCount - 1.
constexpr std::uint64_t kDailyHardStream = 11;

LvEntry ToEntry(const GeneratedPuzzle& p)
{
    return {Geometry::ToString(p.ques), Geometry::ToString(p.answer)};
}

} // namespace

Catalogue CatalogueBuilder::Build(const CatalogueOptions& options,
                                  std::array<double, kBandCount + 1>* seconds,
                                  std::array<std::uint64_t, kBandCount + 1>* attempts)
{
    Catalogue catalogue;
    catalogue.dailyStartYear = options.dailyStartYear;
    catalogue.dailyStartMonth = options.dailyStartMonth;
    // A single generator serves all the calls below. LastAttempts is therefore read after each
    // Generate and before the next one.
    Generator generator(options.seed, options.threads);
    std::unordered_set<std::string> seen;
    using Clock = std::chrono::steady_clock;

    for (int b = 0; b < kBandCount; ++b) {
        const auto band = static_cast<Band>(b);
        const auto start = Clock::now();
        catalogue.bands[b] = generator.Generate(band, static_cast<std::uint64_t>(b), options.perBand, seen);
        const double secs = std::chrono::duration<double>(Clock::now() - start).count();
        // Both output arrays are optional. Their first kBandCount slots belong to the bands, and
        // the extra last slot holds the daily total.
        if (seconds != nullptr) {
            (*seconds)[b] = secs;
        }
        if (attempts != nullptr) {
            (*attempts)[b] = generator.LastAttempts();
        }
        engine::Log::Info(std::string(BandInfo::Name(band)) + ": " + std::to_string(options.perBand) +
                          " puzzles from " + std::to_string(generator.LastAttempts()) +
                          " attempts in " + std::to_string(secs) + " s");
    }

    // Count the days of each kind first, then hand them out in calendar order.
    struct Day
    {
        // Offset from the first daily month, not a calendar month; it indexes catalogue.daily
        // directly.
        int month;
        Band band;
    };
    std::vector<Day> days;
    int mediumDays = 0;
    int hardDays = 0;
    for (int m = 0; m < options.months; ++m) {
        // Months are counted from zero for the division and shifted back afterwards. Starting in
        // month 11, m = 3 gives 10 + 3 = 13: one year later, month 13 % 12 + 1 = 2.
        const int year = options.dailyStartYear + (options.dailyStartMonth - 1 + m) / 12;
        const int month = (options.dailyStartMonth - 1 + m) % 12 + 1;
        for (int d = 1; d <= CatalogueFiles::DaysInMonth(year, month); ++d) {
            const Band band = CatalogueFiles::DailyBand(year, month, d);
            days.push_back({m, band});
            (band == Band::Medium ? mediumDays : hardDays) += 1;
        }
    }
    const auto start = Clock::now();
    // The batches are exactly as large as the day counts. January 2026, for example, starts on a
    // Thursday and needs 17 Medium and 14 Hard puzzles.
    auto medium = generator.Generate(Band::Medium, kDailyMediumStream, mediumDays, seen);
    std::uint64_t dailyAttempts = generator.LastAttempts();
    auto hard = generator.Generate(Band::Hard, kDailyHardStream, hardDays, seen);
    dailyAttempts += generator.LastAttempts();
    const double secs = std::chrono::duration<double>(Clock::now() - start).count();
    if (seconds != nullptr) {
        (*seconds)[kBandCount] = secs;
    }
    if (attempts != nullptr) {
        (*attempts)[kBandCount] = dailyAttempts;
    }
    engine::Log::Info("Daily: " + std::to_string(days.size()) + " puzzles in " + std::to_string(secs) + " s");
    // The month lists must exist before the loop below indexes them.
    catalogue.daily.resize(static_cast<std::size_t>(options.months));
    std::size_t mi = 0;
    std::size_t hi = 0;
    // Days were collected in calendar order, so each month's list ends up in day order. The two
    // cursors take every puzzle once and rely on each batch holding as many as were asked for.
    for (const Day& day : days) {
        catalogue.daily[day.month].push_back(day.band == Band::Medium ? medium[mi++] : hard[hi++]);
    }
    return catalogue;
}

bool CatalogueBuilder::Write(const Catalogue& catalogue, const std::filesystem::path& dir)
{
    // Results are joined with &=, which does not short-circuit: after a failed file the remaining
    // ones are still written, and the failure shows in the return value.
    bool ok = true;
    for (int b = 0; b < kBandCount; ++b) {
        const auto& puzzles = catalogue.bands[b];
        // Files are named by the index of their first puzzle. With 20000 puzzles the names run 0,
        // 100, up to 19900, making 200 files.
        for (std::size_t first = 0; first < puzzles.size(); first += CatalogueFiles::kPerSet) {
            std::vector<LvEntry> entries;
            for (std::size_t i = first; i < puzzles.size() && i < first + CatalogueFiles::kPerSet; ++i) {
                entries.push_back(ToEntry(puzzles[i]));
            }
            ok &= CatalogueFiles::WriteFile(
                CatalogueFiles::LevelSetPath(dir, static_cast<Band>(b), static_cast<int>(first)),
                CatalogueFiles::WriteLvSet(entries));
        }
    }
    for (std::size_t m = 0; m < catalogue.daily.size(); ++m) {
        // The same month arithmetic as in Build; the two must agree, or puzzles would be filed
        // under the wrong month.
        const int offset = catalogue.dailyStartMonth - 1 + static_cast<int>(m);
        const int year = catalogue.dailyStartYear + offset / 12;
        const int month = offset % 12 + 1;
        std::vector<LvEntry> entries;
        for (const auto& p : catalogue.daily[m]) {
            entries.push_back(ToEntry(p));
        }
        ok &= CatalogueFiles::WriteFile(CatalogueFiles::DailyPath(dir, year, month),
                                        CatalogueFiles::WriteLvSet(entries));
    }
    // The index is taken from the actual list sizes rather than from the options, so it describes
    // what the catalogue holds. Bands 0 to 3 are Easy, Medium, Hard and Expert, in that order.
    CatalogueCounts index;
    index.DailyStartYear = catalogue.dailyStartYear;
    index.DailyStartMonth = catalogue.dailyStartMonth;
    index.TotalMonth = static_cast<int>(catalogue.daily.size());
    index.EasyCount = static_cast<int>(catalogue.bands[0].size());
    index.MedCount = static_cast<int>(catalogue.bands[1].size());
    index.HardCount = static_cast<int>(catalogue.bands[2].size());
    index.ExpertCount = static_cast<int>(catalogue.bands[3].size());
    index.CountPerSet = CatalogueFiles::kPerSet;
    ok &= CatalogueFiles::WriteFile(CatalogueFiles::IndexPath(dir), CatalogueFiles::WriteLvIndex(index));
    if (!ok) {
        engine::Log::Error("catalogue: could not write every file under " + dir.string());
    }
    return ok;
}

} // namespace tools
