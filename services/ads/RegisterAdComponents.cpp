/*
 * Registers AdController and its timing fields by name with the component types, registers
 * SNSButtonSet, and adds the menu-scene installer that creates an object carrying the controller.
 */
#include "services/ads/RegisterAdComponents.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/ui/templates/ComponentTypes.hpp"
#include "play/PlayHooks.hpp"
#include "services/ads/AdController.hpp"
#include "services/ads/AdsModule.hpp"
#include "services/share/SNSButtonSet.hpp"
#include "shell/Client.hpp"
#include "shell/MenuScene.hpp"

namespace game {
void RegisterAdComponents()
{
    // The strings are the names the fields are known by outside the code; renaming a member need
    // not change them.
    fw::ComponentTypes::Register<AdController>("AdController")
        .Field("gameBoardInterDelay", &AdController::gameBoardInterDelay)
        .Field("normalBoardInterDelay", &AdController::normalBoardInterDelay)
        .Field("continueShowInterInterval", &AdController::continueShowInterInterval)
        .Field("idleShowInterTime", &AdController::idleShowInterTime);
    SNSButtonSet::Register();
    MenuScene::AddInstaller([](engine::Scene&) {
        auto& object = engine::GameObject::Create("AdController");
        object.AddComponent<AdController>();
    });
}

} // namespace game
