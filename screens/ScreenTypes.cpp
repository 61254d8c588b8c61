#include "screens/ScreenTypes.hpp"

#include "framework/localization/LocalizationComponentTypes.hpp"
#include "play/PlayTypes.hpp"
#include "screens/AudioManager.hpp"
#include "screens/AudioTypes.hpp"
#include "screens/DialogTypes.hpp"
#include "screens/EndGameTypes.hpp"
#include "screens/HallTypes.hpp"
#include "shell/MenuScene.hpp"

namespace game {

void RegisterScreenTypes()
{
    fw::RegisterLocalizationTypes();
    RegisterPlayTypes();
    InstallPlayInMenuScene();
    RegisterAudioTypes();
    AudioManager::InstallPlayHooks();
    RegisterDialogTypes();
    InstallDialogsInMenuScene();
    RegisterEndGameTypes();
    RegisterHallTypes();

    // The audio manager lives in every menu scene and starts the music with it.
    MenuScene::AddInstaller([](engine::Scene&) { AudioManager::Create().PlayRandomMusic(); });
}

} // namespace game
