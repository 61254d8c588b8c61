/*
 * Gives each resource test its own temporary directory tree and a fresh runtime, so built-in files
 * and patch archives can be written without touching real data. SetUp points the application at
 * the tree before it creates the runtime, and TearDown drops the runtime before it resets the
 * configuration and deletes the tree. In between, a test fills the tree through the write helpers
 * and advances the runtime with Frame.
 */
#pragma once

#include "engine/core/Application.hpp"
#include "engine/core/AssetArchive.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "framework/resources/LResources.hpp"
#include "framework/resources/UResources.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace fwtest {

namespace fs = std::filesystem;

inline std::vector<std::byte> Bytes(std::string_view text)
{
    std::vector<std::byte> out(text.size());
    // An empty vector may return null from data(), and memcpy must not be given null even for zero
    // bytes.
    if (!text.empty()) {
        std::memcpy(out.data(), text.data(), text.size());
    }
    return out;
}

/// A temporary data folder and resource tree, a runtime, and helpers to fill them.
class ResourceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes that run side by side out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("res-fw-" + std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "resources" / "StreamingAssets");
        engine::Application::Configure({.dataPath = root_ / "data", .resourcesPath = root_ / "resources"});
        engine::Log::SetStderrEnabled(false);
        // The path is set through a static call and could carry over between tests, so it is
        // cleared here and again in TearDown.
        fw::LResources::SetCurrentPath("");
        runtime_ = std::make_unique<engine::Runtime>();
    }
    void TearDown() override
    {
        runtime_.reset();
        fw::LResources::SetCurrentPath("");
        engine::Application::Configure({});
        fs::remove_all(root_);
    }
    void Frame() { runtime_->Frame(1.0f / 60); }

    void WriteFile(const fs::path& file, std::string_view content)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    /// A built-in resource, e.g. Builtin("Audio/button.json", "...").
    void Builtin(const std::string& relative, std::string_view content) { WriteFile(root_ / "resources" / relative, content); }
    /// A file in the patch folder.
    void Patch(const std::string& name, const std::vector<std::byte>& bytes)
    {
        auto file = root_ / "data" / "Update" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    void PatchText(const std::string& name, const std::string& assetName, std::string_view text)
    {
        Patch(name, engine::AssetArchive::Write({{assetName, "json", Bytes(text)}}));
    }
    static std::string TextOf(const std::shared_ptr<engine::Asset>& asset)
    {
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
        // A null asset and one of another type both fail the cast, and the marker turns that into
        // a readable mismatch instead of a null dereference.
        return text ? text->text() : std::string("<none>");
    }

    fs::path root_;
    std::unique_ptr<engine::Runtime> runtime_;
};

} // namespace fwtest
