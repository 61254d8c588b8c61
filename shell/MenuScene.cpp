#include "shell/MenuScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "services/native/NativeBackPress.hpp"
#include "shell/ModMenu.hpp"

#include <vector>

namespace game {
namespace {

std::vector<MenuScene::Installer>& Installers()
{
    static std::vector<MenuScene::Installer> installers;
    return installers;
}

} // namespace

void MenuScene::AddInstaller(Installer installer)
{
    Installers().push_back(std::move(installer));
}

void MenuScene::ClearInstallers()
{
    Installers().clear();
}

void MenuScene::Build(engine::Scene& scene)
{
    auto& menu = engine::GameObject::Create("ModMenu");
    menu.AddComponent<ModMenu>();
    menu.AddComponent<NativeBackPress>();
    for (const auto& installer : Installers()) {
        installer(scene);
    }
}

void RegisterMenuScene()
{
    engine::Runtime::Current().Scenes().Register(MenuScene::Name, [](engine::Scene& scene) { MenuScene::Build(scene); });
}

} // namespace game
