/*
 * Runs each audio test on a live runtime with its own temporary data folder. SetUp builds
 * configuration, preferences, audio driver and runtime in that order, and TearDown undoes them in
 * reverse before deleting the folder. Tests advance time through Frames.
 */
#pragma once

#include "engine/audio/AudioDriver.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace tests {

/// The committed sounds on the silent audio device, a store in memory and a runtime.
class AudioFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        std::random_device seed;
        // The random suffix keeps test processes running at once from sharing a folder.
        data = std::filesystem::temp_directory_path() / ("sudoku-audio-" + std::to_string(seed()));
        std::filesystem::create_directories(data);
        UseResources(SUDOKU_RESOURCES_DIR);
        engine::Prefs::Open(":memory:");
        engine::AudioDriver::Init(true);
        runtime.emplace();
    }
    void TearDown() override
    {
        runtime.reset();
        engine::AudioDriver::Shutdown();
        engine::Prefs::Close();
        engine::Application::Configure({});
        // With an error code, a failed deletion does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        engine::Log::SetStderrEnabled(true);
    }

    void UseResources(const std::filesystem::path& resources)
    {
        engine::Application::Configure({.identifier = "audio-test", .dataPath = data, .resourcesPath = resources});
    }
    // Steps a fixed 1/60 s per frame, so Frames(30) passes half a second.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            runtime->Frame(1.0f / 60);
        }
    }

    std::filesystem::path data;
    std::optional<engine::Runtime> runtime;
};

} // namespace tests
