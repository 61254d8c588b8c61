#pragma once

// The hall scene with the real settings screen, language picker and tutorial, and the audio
// manager on the silent device, so the settings flows run as the game runs them.

#include "engine/audio/AudioDriver.hpp"
#include "screens/audio/AudioManager.hpp"
#include "screens/audio/RegisterAudioComponents.hpp"
#include "screens/settings/RegisterSettingsComponents.hpp"
#include "screens/settings/SettingsBoard.hpp"
#include "tests/screens/HallTestScene.hpp"

namespace settings_test {

class SettingsScene : public hall_test::HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        engine::AudioDriver::Init(true);
        game::RegisterAudioComponents();
        game::RegisterSettingsComponents();
        hooks->settingsScreen = true;
        game::MenuScene::AddInstaller([](engine::Scene&) { game::AudioManager::Create(); });
    }
    void TearDown() override
    {
        HallScene::TearDown();
        engine::AudioDriver::Shutdown();
    }

    /// The settings screen on top of the stack, or null.
    game::SettingsBoard* Settings() const
    {
        engine::GameObject* top = TopObject("");
        return top ? top->GetComponent<game::SettingsBoard>() : nullptr;
    }
    void OpenSettingsFromHall()
    {
        Click("*/HallBoard/Layout/Home/Column/Top/Settings");
        Seconds(0.3f);
        ASSERT_NE(Settings(), nullptr);
    }
    void StartGame()
    {
        Click("*/HallBoard/Layout/Home/Column/NewGameBtn");
        Seconds(0.3f);
        Click("*/DifficultySelectDialog/Card/EasyBtn");
        Seconds(1.0f);
        ASSERT_NE(game::GameBoard::Ins, nullptr);
    }
    static int PlainInt(const char* key, int fallback = -1) { return engine::Prefs::Current().GetInt(key, fallback); }
    static float PlainFloat(const char* key) { return engine::Prefs::Current().GetFloat(key, -1.0f); }
};

} // namespace settings_test
