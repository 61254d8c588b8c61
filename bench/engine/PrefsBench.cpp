/*
 * Times writing and reading one 5 KB string in a Prefs store that each benchmark makes afresh in a
 * temporary folder.
 */
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>

namespace {

// A saved game is a few kilobytes of JSON text; the store writes it on every move.
const std::string Value(5 * 1024, 's');

struct TempStore
{
    TempStore()
    {
        // mkdtemp writes the folder's name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/prefs-bench-XXXXXX";
        dir = mkdtemp(pattern);
        prefs = std::make_unique<engine::Prefs>(dir / "prefs.db");
    }
    ~TempStore()
    {
        // The store goes first, so that it is gone before its folder is deleted.
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Prefs> prefs;
};

void BM_PrefsSetString5K(benchmark::State& state)
{
    TempStore store;
    for (auto _ : state) {
        store.prefs->SetString("SavedRandomGame", Value);
    }
}
BENCHMARK(BM_PrefsSetString5K);

void BM_PrefsGetString5K(benchmark::State& state)
{
    TempStore store;
    store.prefs->SetString("SavedRandomGame", Value);
    for (auto _ : state) {
        // Keeps the compiler from dropping a read whose result is not used.
        benchmark::DoNotOptimize(store.prefs->GetString("SavedRandomGame"));
    }
}
BENCHMARK(BM_PrefsGetString5K);

} // namespace
