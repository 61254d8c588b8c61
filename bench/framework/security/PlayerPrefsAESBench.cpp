/*
 * Times writing and reading an encrypted saved game through PlayerPrefsAES, then the pieces on
 * their own: key load, encryption, decryption, the MD5 of the name and the plain store read. Each
 * benchmark except the MD5 one first makes a TempStore, which points the application at a new
 * folder and opens the preferences there. The ones that read or decrypt prepare their data once
 * before the loop. Record() hands the same text to all of them, so their times can be compared.
 */
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Prefs.hpp"
#include "framework/security/AESKey.hpp"
#include "framework/security/AESUtil.hpp"
#include "framework/security/MD5Util.hpp"
#include "framework/security/PlayerPrefsAES.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>

namespace {

// A saved game as the game writes it once a second: 81 cells with their notes.
std::string SavedGame()
{
    std::string text = "{\"difficulty\":2,\"index\":14233,\"timeSpend\":\"383.5123\",\"mistakeSpend\":1,"
                       "\"hintAvailable\":2,\"blocks\":[";
    for (int i = 0; i < 81; ++i) {
        // Every third cell is a given: i = 3 has answer 4, trap false and userAnswer 4, while i =
        // 4 has answer 5, trap true and userAnswer 0.
        text += std::string(i ? "," : "") + "{\"answer\":" + std::to_string(i % 9 + 1) + ",\"trap\":"
            + (i % 3 ? "true" : "false") + ",\"userAnswer\":" + std::to_string(i % 3 ? 0 : i % 9 + 1) + ",\"hintNum\":[";
        for (int d = 0; d < 9; ++d) {
            // True where i + d divides by 4, so i = 1 marks d = 3 and d = 7. Each cell gets two or
            // three true notes out of nine.
            text += std::string(d ? "," : "") + ((i + d) % 4 == 0 ? "true" : "false");
        }
        text += "]}";
    }
    return text + "],\"saveTime\":1766457000}";
}

// Built on the first call and kept for the whole run, so later calls cost no string building
// inside a timed loop.
const std::string& Record()
{
    static const std::string record = SavedGame();
    return record;
}

// The game's setup: built-in key records, the SQLite store in a data folder of its own.
struct TempStore
{
    TempStore()
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/prefs-aes-bench-XXXXXX";
        dir = mkdtemp(pattern);
        engine::Application::Configure({.identifier = "prefs-aes-bench", .dataPath = dir, .resourcesPath = SUDOKU_RESOURCES_DIR});
        engine::Prefs::Open(dir / engine::Prefs::FileName);
    }
    ~TempStore()
    {
        // The store is closed before its folder goes, so no open database file is deleted under
        // it.
        engine::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

void BM_PlayerPrefsAESSetStringSavedGame(benchmark::State& state)
{
    TempStore store;
    for (auto _ : state) {
        fw::PlayerPrefsAES::SetString("SavedRandomGame", Record());
    }
    state.counters["record_bytes"] = static_cast<double>(Record().size());
    // Counts the plain JSON bytes, not the size of what is stored after encryption.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Record().size()));
}
BENCHMARK(BM_PlayerPrefsAESSetStringSavedGame);

void BM_PlayerPrefsAESGetStringSavedGame(benchmark::State& state)
{
    TempStore store;
    fw::PlayerPrefsAES::SetString("SavedRandomGame", Record());
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::PlayerPrefsAES::GetString("SavedRandomGame"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Record().size()));
}
BENCHMARK(BM_PlayerPrefsAESGetStringSavedGame);

// The parts of a write, to see where the time goes.
void BM_AESKeyLoad(benchmark::State& state)
{
    TempStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::AESKey::Load());
    }
}
BENCHMARK(BM_AESKeyLoad);

void BM_AESUtilEncryptSavedGame(benchmark::State& state)
{
    TempStore store;
    // Loaded once outside the loop, so only the encryption is timed.
    const auto record = fw::AESKey::Load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::AESUtil::Encrypt(Record(), record.key, record.iv));
    }
}
BENCHMARK(BM_AESUtilEncryptSavedGame);

void BM_MD5UtilKey(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::MD5Util::GetMD5(std::string_view("SavedRandomGame")));
    }
}
BENCHMARK(BM_MD5UtilKey);

} // namespace

namespace {

void BM_AESUtilDecryptSavedGame(benchmark::State& state)
{
    TempStore store;
    const auto record = fw::AESKey::Load();
    // Made with the same key and iv that the loop decrypts with; a different pair would not give
    // the record back.
    const auto encrypted = fw::AESUtil::Encrypt(Record(), record.key, record.iv);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::AESUtil::Decrypt(encrypted, record.key, record.iv));
    }
}
BENCHMARK(BM_AESUtilDecryptSavedGame);

void BM_PrefsGetStringEncryptedSavedGame(benchmark::State& state)
{
    TempStore store;
    fw::PlayerPrefsAES::SetString("SavedRandomGame", Record());
    // Hashed before the loop, and the loop then asks the store itself for that name. The
    // difference from the PlayerPrefsAES read above shows what the layer on top costs.
    const auto name = fw::MD5Util::GetMD5(std::string_view("SavedRandomGame"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::Current().GetString(name));
    }
}
BENCHMARK(BM_PrefsGetStringEncryptedSavedGame);

} // namespace
