// Parse and print of a whole saved game record (81 cells): the board saves it once a second.
#include "framework/json/Json.hpp"

#include <benchmark/benchmark.h>

namespace {

// A game in progress as the board saves it: some cells given, some filled, some with notes.
fw::JObjectPtr MakeSavedGame()
{
    auto game = fw::JObject::New();
    game->Set("difficulty", 2);
    game->Set("index", 1234);
    game->Set("timeSpend", "83.51234");
    game->Set("mistakeSpend", 1);
    game->Set("hintAvailable", 2);
    auto blocks = fw::JArray::New();
    for (int k = 0; k < 81; ++k) {
        auto cell = fw::JObject::New();
        const int answer = (k * 7 + k / 9) % 9 + 1;
        const bool trap = (k % 3) != 0;
        cell->Set("answer", answer);
        cell->Set("trap", trap);
        cell->Set("userAnswer", trap ? (k % 5 == 0 ? answer : 0) : answer);
        auto notes = fw::JArray::New();
        for (int d = 0; d < 9; ++d) {
            notes->Add(trap && k % 4 == 1 && (d + k) % 3 == 0);
        }
        cell->Set("hintNum", notes);
        blocks->Add(cell);
    }
    game->Set("blocks", blocks);
    game->Set("saveTime", std::int64_t{1767225600});
    return game;
}

void BM_ParseSavedGame(benchmark::State& state)
{
    const std::string text = MakeSavedGame()->ToString();
    for (auto _ : state) {
        auto node = fw::JObject::Parse(text);
        benchmark::DoNotOptimize(node);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSavedGame)->Unit(benchmark::kMicrosecond);

void BM_PrintSavedGameCompact(benchmark::State& state)
{
    const auto game = MakeSavedGame();
    for (auto _ : state) {
        auto text = game->ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PrintSavedGameCompact)->Unit(benchmark::kMicrosecond);

void BM_PrintSavedGamePretty(benchmark::State& state)
{
    const auto game = MakeSavedGame();
    for (auto _ : state) {
        auto text = game->ToFormatString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_PrintSavedGamePretty)->Unit(benchmark::kMicrosecond);

// The full save step's JSON half: build the record's nodes and print them.
void BM_BuildAndPrintSavedGame(benchmark::State& state)
{
    for (auto _ : state) {
        auto text = MakeSavedGame()->ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BuildAndPrintSavedGame)->Unit(benchmark::kMicrosecond);

} // namespace
