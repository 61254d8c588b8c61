/*
 * Registers the component types the screens use and adds the installers that furnish a menu scene.
 * The objects themselves are made inside the installer lambdas, so registering creates neither the
 * theme manager nor the audio manager.
 */
#include "screens/RegisterScreens.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/localization/RegisterLocalizationComponents.hpp"
#include "play/RegisterPlayComponents.hpp"
#include "play/ThemeManager.hpp"
#include "screens/audio/AudioManager.hpp"
#include "screens/audio/RegisterAudioComponents.hpp"
#include "screens/dialogs/RegisterDialogComponents.hpp"
#include "screens/endgame/RegisterEndGameComponents.hpp"
#include "screens/hall/RegisterHallComponents.hpp"
#include "screens/settings/RegisterSettingsComponents.hpp"
#include "shell/MenuScene.hpp"

namespace game {

void RegisterScreens()
{
    fw::RegisterLocalizationComponents();
    RegisterPlayComponents();
    InstallPlayInMenuScene();
    RegisterAudioComponents();
    RegisterDialogComponents();
    InstallDialogsInMenuScene();
    RegisterEndGameComponents();
    RegisterHallComponents();
    RegisterSettingsComponents();

    // The audio manager lives in every menu scene and starts the music with it.
    MenuScene::AddInstaller([](engine::Scene&) { AudioManager::Create().PlayRandomMusic(); });
}

void InstallPlayInMenuScene()
{
    // No parent is given, so the object becomes a root of the active scene; the scene passed in is
    // not used. The manager registers itself when it wakes, so nothing needs to keep the
    // reference.
    MenuScene::AddInstaller([](engine::Scene&) {
        auto& object = engine::GameObject::Create("ThemeManager");
        object.AddComponent<ThemeManager>();
    });
}

} // namespace game
