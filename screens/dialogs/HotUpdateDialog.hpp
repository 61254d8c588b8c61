#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/UIBehaviour.hpp"

namespace fw {
class UIGroup;
}

namespace game {

/// Says that a downloaded content patch is ready; OK restarts the game so that it takes effect.
class HotUpdateDialog : public engine::Cloneable<HotUpdateDialog, fw::UIBehaviour>
{
public:
    static constexpr const char* TemplateName = "UI/HotUpdateDialog";
    static constexpr const char* BackdropName = "UI/AlphaBGBlock";

    engine::Handle<engine::Text> versionText;

    HotUpdateDialog() = default;
    HotUpdateDialog(const HotUpdateDialog&) = default;

    static fw::UIGroup* Show();
    /// `versionText` tells what the installed patch brings (its notice); empty without one.
    void OnUIShow(const fw::UIArgs& args) override;
    void OnOKBtnClick();

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
