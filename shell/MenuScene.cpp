#include "shell/MenuScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/native/NativeBackPress.hpp"
#include "shell/ModMenu.hpp"
#include "shell/ModTip.hpp"

#include <vector>

namespace game {
namespace {

// The screens' additions to the menu scene, registered with each runtime.
struct Installers
{
    std::vector<MenuScene::Installer> list;
};

std::vector<MenuScene::Installer>& InstallerList() { return engine::Runtime::Current().Get<Installers>().list; }

// A root canvas on the portrait reference. Expand keeps the whole reference in view: a
// narrow screen gets the reference width, a wide one the reference height, which is what the
// screen fit's bars assume.
void MakeRootCanvas(engine::GameObject& object, int sortingOrder)
{
    engine::RectTransform::Of(object);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = object.AddComponent<engine::CanvasScaler>();
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({MenuScene::ReferenceWidth, MenuScene::ReferenceHeight});
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
}

} // namespace

void MenuScene::AddInstaller(Installer installer)
{
    InstallerList().push_back(std::move(installer));
}

void MenuScene::Build(engine::Scene& scene)
{
    // The canvas goes first: the stack takes it when it wakes.
    auto& menu = engine::GameObject::Create("ModMenu");
    MakeRootCanvas(menu, MenuSortingOrder);
    menu.AddComponent<ModMenu>();
    menu.AddComponent<NativeBackPress>();

    auto& tip = engine::GameObject::Create("ModTip");
    MakeRootCanvas(tip, TipSortingOrder);
    tip.AddComponent<ModTip>();
    for (const auto& installer : InstallerList()) {
        installer(scene);
    }
}

void RegisterMenuScene()
{
    engine::Runtime::Current().Scenes().Register(MenuScene::Name, [](engine::Scene& scene) { MenuScene::Build(scene); });
}

} // namespace game
