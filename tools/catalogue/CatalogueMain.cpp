// The `catalogue` command: generate or verify the shipped puzzle catalogue.

#include "engine/core/Log.hpp"
#include "tools/catalogue/CatalogueBuilder.hpp"
#include "tools/catalogue/Verifier.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// Parses the command line and runs one of two commands, generate or verify. The word after the
// program name picks the command, and the remaining arguments go through one shared parser before
// either command checks which of them it requires. Generating builds the catalogue, writes it out
// and prints a timing table; verifying prints a report and its errors. The exit status is 0 on
// success, 1 when writing or verification fails, and 2 for a usage error.
constexpr const char* kUsage =
    "usage: catalogue generate --seed N --out DIR [--threads T]\n"
    "       catalogue verify DIR [--sample N] [--seed S] [--threads T]\n";

// Accepts the text just when the whole of it is an unsigned decimal number. "12x" stops at the x,
// so the end pointer check rejects it; empty text, a minus sign and values beyond 64 bits are
// refused through the error code.
std::optional<std::uint64_t> Number(std::string_view text)
{
    std::uint64_t v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

int DefaultThreads()
{
    const unsigned n = std::thread::hardware_concurrency();
    // The standard library returns 0 when the core count is unknown, and at least one thread is
    // needed.
    return n == 0 ? 1 : static_cast<int>(n);
}

struct Args
{
    std::vector<std::string_view> positional;
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> threads;
    std::optional<std::uint64_t> sample;
    // Like the positional arguments, this is a view into argv and owns no text. Empty means that
    // no directory was given.
    std::string_view out;
    bool ok = true;
};

Args ParseArgs(int argc, char** argv)
{
    Args a;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Consumes the argument after the option by advancing the loop's own index, so the loop
        // does not read it again as a positional. With nothing left it clears ok, which no later
        // argument can set back.
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                a.ok = false;
                return {};
            }
            return argv[++i];
        };
        auto number = [&](std::optional<std::uint64_t>& into) {
            into = Number(value());
            a.ok &= into.has_value();
        };
        if (arg == "--seed") {
            number(a.seed);
        } else if (arg == "--threads") {
            number(a.threads);
        } else if (arg == "--sample") {
            number(a.sample);
        } else if (arg == "--out") {
            a.out = value();
        } else if (arg.starts_with("--")) {
            a.ok = false;
        } else {
            a.positional.push_back(arg);
        }
    }
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs(kUsage, stdout);
        return 2;
    }
    const std::string_view command = argv[1];
    const Args args = ParseArgs(argc, argv);
    if (!args.ok) {
        engine::Log::Error("catalogue: bad arguments");
        std::fputs(kUsage, stdout);
        return 2;
    }
    // An absent count and an explicit 0 both select the hardware default.
    const int threads = args.threads && *args.threads > 0 ? static_cast<int>(*args.threads) : DefaultThreads();

    if (command == "generate") {
        if (!args.seed || args.out.empty() || !args.positional.empty()) {
            std::fputs(kUsage, stdout);
            return 2;
        }
        tools::CatalogueOptions options;
        options.seed = *args.seed;
        options.threads = threads;
        std::array<double, tools::kBandCount + 1> seconds{};
        std::array<std::uint64_t, tools::kBandCount + 1> attempts{};
        const auto start = std::chrono::steady_clock::now();
        const auto catalogue = tools::CatalogueBuilder::Build(options, &seconds, &attempts);
        if (!tools::CatalogueBuilder::Write(catalogue, std::string(args.out))) {
            return 1;
        }
        // The clock is read after Write, so the total covers building and writing, unlike the
        // seconds filled in by Build.
        const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-7s %8s %9s %9s %14s\n", "band", "puzzles", "attempts", "seconds", "per s per core");
        // Runs one step past the bands: the extra slot in seconds and attempts belongs to the
        // daily puzzles, whose count is summed over the months.
        for (int b = 0; b <= tools::kBandCount; ++b) {
            std::string label = b < tools::kBandCount
                                    ? std::string(tools::BandInfo::Name(static_cast<tools::Band>(b)))
                                    : std::string("Daily");
            std::size_t count = 0;
            if (b < tools::kBandCount) {
                count = catalogue.bands[b].size();
            } else {
                for (const auto& month : catalogue.daily) {
                    count += month.size();
                }
            }
            std::printf("%-7s %8zu %9llu %9.2f %14.1f\n", label.c_str(), count,
                        static_cast<unsigned long long>(attempts[b]), seconds[b],
                        seconds[b] > 0 ? static_cast<double>(count) / seconds[b] / threads : 0.0);
        }
        std::printf("total %.2f s on %d threads\n", total, threads);
        return 0;
    }
    if (command == "verify") {
        if (args.positional.size() != 1) {
            std::fputs(kUsage, stdout);
            return 2;
        }
        tools::VerifyOptions options;
        options.sample = args.sample ? static_cast<int>(*args.sample) : 0;
        options.seed = args.seed.value_or(1);
        options.threads = threads;
        const auto report = tools::Verifier::Verify(std::string(args.positional[0]), options);
        std::fputs(report.Table().c_str(), stdout);
        for (const auto& e : report.errors) {
            engine::Log::Error("verify: " + e);
        }
        std::printf("%d puzzles, %d solved and rated: %s\n", report.puzzles, report.rated,
                    report.Ok() ? "OK" : "FAILED");
        return report.Ok() ? 0 : 1;
    }
    std::fputs(kUsage, stdout);
    return 2;
}
