#pragma once

#include "engine/ui/Color.hpp"
#include "framework/ui/effects/UIMaterial.hpp"

#include <memory>

namespace engine {
class Button;
class Graphic;
} // namespace engine

namespace fw {

/// Greying of UI graphics. The grey material is made once, from the resource
/// "UI/Default-Grey" (a JSON object with optional "weights": [r, g, b]); when that resource
/// is missing the error is logged and the built-in weights are used, so greying still works.
/// A grey graphic shows the luminance of its colour; the colour it had is restored when
/// it gets its material back.
class UGUIGrey
{
public:
    static std::shared_ptr<UIMaterial> UI_Default_Grey_Mat;

    /// Makes the grey material (once; later calls do nothing).
    static void Init();
    /// Grey material when `grey`, else `originMaterial` (null: the default material).
    static void SetGreyMaterail(engine::Graphic& graphic, bool grey, std::shared_ptr<UIMaterial> originMaterial);
    [[nodiscard]] static bool IsGrey(const engine::Graphic& graphic);
    /// Sets the button's interactivity to `enable`, then greys every graphic of its object tree
    /// (its own included) when disabled and gives them the default material when enabled.
    /// `labelColor` has no effect.
    static void SetBtnDisableGrey(engine::Button& button, bool enable, engine::Color labelColor);
    /// The material a graphic has (null: the default one).
    [[nodiscard]] static std::shared_ptr<UIMaterial> MaterialOf(const engine::Graphic& graphic);
};

} // namespace fw
