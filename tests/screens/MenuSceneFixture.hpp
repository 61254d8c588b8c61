#pragma once

// The part every screen test shares: the game fixture's fresh runtime, store and scripted host
// under the repo's own resources (templates, puzzles, text tables), the reference screen and
// the game's play hooks. The tests' scenes build on it.

#include "app/Driver.hpp"
#include "common/GameMainData.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "framework/localization/LanguageEnum.hpp"
#include "framework/localization/Localization.hpp"
#include "framework/localization/LocalizedDict.hpp"
#include "framework/ui/templates/TemplateReader.hpp"
#include "play/PlayHooks.hpp"
#include "screens/GameHooks.hpp"
#include "screens/endgame/EndGameUtil.hpp"
#include "screens/statistics/StatisData.hpp"
#include "shell/HallEntry.hpp"
#include "shell/MenuScene.hpp"
#include "tests/support/GameFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace screens_test {

class MenuSceneFixture : public tests::GameFixture
{
protected:
    std::optional<app::Driver> driver;

    /// The language of the device ("en-US", "zh-CN"): the start-up picks the interface from it.
    virtual std::string SystemLanguage() const { return "en-US"; }

    void SetUp() override
    {
        GameFixture::SetUp();
        engine::Application::Configure({.identifier = "com.calmgrid.sudoku.test",
                                        .dataPath = data,
                                        .resourcesPath = SUDOKU_RESOURCES_DIR,
                                        .systemLanguage = SystemLanguage()});
        engine::Screen::SetSize(1080, 1920);
        fw::TemplateReader::EnsureRegistered();
        game::PlayHooks::Install(std::make_unique<game::GameHooks>());
    }

    void TearDown() override
    {
        driver.reset();
        GameFixture::TearDown();
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    /// Switches the interface to `language` as a restart would: its text tables and level names.
    static void UseLanguage(fw::LanguageEnum language)
    {
        fw::Localization::Init(language);
        fw::LocalizedDict::UnLoad();
        fw::LocalizedDict::Load("TavoText");
        fw::LocalizedDict::Load("ScriptText");
        fw::LocalizedDict::Load("UITemplateText");
        game::GameMainData::BuildLevelNames();
    }

    /// Clicks the object at `path` through the driver and lets two frames run.
    bool Click(const std::string& path)
    {
        std::string error;
        const bool ok = driver->Click(path, &error);
        EXPECT_TRUE(ok) << path << ": " << error;
        Frames(2);
        return ok;
    }
};

} // namespace screens_test
