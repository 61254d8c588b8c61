#pragma once

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/host/HostRegistry.hpp"
#include "engine/prefs/Prefs.hpp"
#include "services/analytics/KelGameCenter.hpp"
#include "services/native/NativeModule.hpp"
#include "services/update/UpdateManager.hpp"
#include "shell/HallEntry.hpp"
#include "startup/ModMenu.hpp"
#include "tests/support/ScriptedHost.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace tests {

/// A fresh process for game tests: a temporary data folder with its own store, a copy of the
/// key records, the committed client configuration and the text tables as the built-in
/// resources, a runtime (whose slots hold the engine's and the game's state, so nothing else
/// needs resetting), and a scripted host in the runtime's host registry.
class GameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        std::random_device seed;
        root = fs::temp_directory_path() / ("sudoku-game-test-" + std::to_string(seed()) + std::to_string(seed()));
        resources = root / "resources";
        data = root / "data";
        fs::create_directories(resources);
        fs::create_directories(data);
        for (const char* name : {"AESKey.json", "DESKey.json", "ClientConfig.txt"}) {
            fs::copy_file(fs::path(SUDOKU_RESOURCES_DIR) / name, resources / name);
        }
        // The text tables of every language, so the start-up finds them and a missing key shows.
        for (const char* language : {"en", "zh", "zht"}) {
            fs::copy(fs::path(SUDOKU_RESOURCES_DIR) / language, resources / language, fs::copy_options::recursive);
        }
        engine::Log::SetStderrEnabled(false);
        engine::Application::Configure(
            {.identifier = "com.calmgrid.sudoku.test", .dataPath = data, .resourcesPath = resources, .systemLanguage = "en-US"});
        engine::Prefs::Open(data / engine::Prefs::FileName);
        runtime.emplace();
        host = ScriptedHost::Install();
    }

    void TearDown() override
    {
        runtime.reset();
        engine::Prefs::Close();
        engine::Log::SetStderrEnabled(true);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(1.0f / 60);
        }
    }

    void WriteResource(const std::string& file, const std::string& text)
    {
        std::ofstream(resources / file, std::ios::binary) << text;
    }

    std::filesystem::path root;
    std::filesystem::path resources;
    std::filesystem::path data;
    std::optional<engine::Runtime> runtime;
    std::shared_ptr<ScriptedHost> host;
};

} // namespace tests
