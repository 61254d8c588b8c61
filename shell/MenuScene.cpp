#include "shell/MenuScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"

#include <vector>

namespace game {
namespace {

// The screens' additions to the menu scene, registered with each runtime.
struct Installers
{
    std::vector<MenuScene::Installer> list;
};

std::vector<MenuScene::Installer>& InstallerList() { return engine::Runtime::Current().Get<Installers>().list; }

} // namespace

void MenuScene::AddInstaller(Installer installer)
{
    InstallerList().push_back(std::move(installer));
}

void MenuScene::RunInstallers(engine::Scene& scene)
{
    for (const auto& installer : InstallerList()) {
        installer(scene);
    }
}

// Expand keeps the whole reference in view: a narrow screen gets the reference width, a wide
// one the reference height, which is what the screen fit's bars assume.
engine::GameObject& MenuScene::CreateRootCanvas(const std::string& name, int sortingOrder)
{
    auto& object = engine::GameObject::Create(name);
    engine::RectTransform::Of(object);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({MenuScene::ReferenceWidth, MenuScene::ReferenceHeight});
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    return object;
}

} // namespace game
