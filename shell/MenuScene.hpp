#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

#include <functional>
#include <string>

namespace game {

/// The scene "Menu": its canvases and the steps that fill it. The start-up (startup/MenuStart)
/// builds it with the menu module first, then runs every installer.
class MenuScene
{
public:
    static constexpr const char* Name = "Menu";
    /// The canvases' reference resolution (portrait).
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;
    /// Sort orders of the two root canvases: every screen of ModMenu draws from 0 upwards
    /// (20 apart), the toasts of ModTip above them all.
    static constexpr int MenuSortingOrder = 0;
    static constexpr int TipSortingOrder = 1000;

    /// Adds a step that puts more scene components into every new menu scene (the tip module,
    /// the audio manager, the advert policy, the theme manager), after the menu module.
    using Installer = std::function<void(engine::Scene&)>;
    static void AddInstaller(Installer installer);

    /// Runs every installer on the scene, in the order they were added.
    static void RunInstallers(engine::Scene& scene);

    /// A new object `name` with a root canvas of `sortingOrder` on the portrait reference.
    static engine::GameObject& CreateRootCanvas(const std::string& name, int sortingOrder);
};

} // namespace game
