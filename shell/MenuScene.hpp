#pragma once

#include "engine/core/Scene.hpp"

#include <functional>

namespace game {

/// The scene "Menu": the menu module and the scene components the game needs from the start.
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

    /// Builds the scene's objects: "ModMenu" (root canvas, screen stack, back-key relay),
    /// "ModTip" (the toasts' canvas and stack), then every installer's.
    static void Build(engine::Scene& scene);
};

/// Registers the builder of "Menu" with the current runtime's scene manager.
void RegisterMenuScene();

} // namespace game
