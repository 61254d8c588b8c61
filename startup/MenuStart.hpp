#pragma once

#include "engine/core/Scene.hpp"

namespace game {

/// Builds the scene "Menu": "ModMenu" (root canvas, screen stack, back-key relay), "ModTip"
/// (the toasts' canvas and stack), then every installer's (`MenuScene::AddInstaller`).
void BuildMenuScene(engine::Scene& scene);

/// Registers the builder of "Menu" with the current runtime's scene manager.
void RegisterMenuScene();

} // namespace game
