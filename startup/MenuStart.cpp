/*
 * Builds the menu scene from two root canvases, one for screens and one for toasts, and registers
 * that builder under the scene's name.
 */
#include "startup/MenuStart.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "services/native/NativeBackPress.hpp"
#include "shell/MenuScene.hpp"
#include "shell/ModTip.hpp"
#include "startup/ModMenu.hpp"

namespace game {

void BuildMenuScene(engine::Scene& scene)
{
    // The canvas goes first: the stack takes it when it wakes.
    auto& menu = MenuScene::CreateRootCanvas("ModMenu", MenuScene::MenuSortingOrder);
    menu.AddComponent<ModMenu>();
    menu.AddComponent<NativeBackPress>();

    auto& tip = MenuScene::CreateRootCanvas("ModTip", MenuScene::TipSortingOrder);
    tip.AddComponent<ModTip>();
    // Installers run last, so both root objects and their components already exist when they add
    // theirs.
    MenuScene::RunInstallers(scene);
}

void RegisterMenuScene()
{
    engine::Runtime::Current().Scenes().Register(MenuScene::Name, [](engine::Scene& scene) { BuildMenuScene(scene); });
}

} // namespace game
