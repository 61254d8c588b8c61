#pragma once

#include "engine/core/Behaviour.hpp"

namespace game {

/// Places its element over the screen fit's game area; a side whose flag is off stops at the
/// fit's safe area instead (when the fit has one). `WholeWindow` covers the fit's whole canvas,
/// the bars beside the game area too (a dialog's backdrop dims all of the window).
class FullScreen : public engine::Cloneable<FullScreen, engine::Behaviour>
{
public:
    bool WholeWindow = false;
    bool ExtendToTop = true;
    bool ExtendToBottom = true;
    bool ExtendToLeft = true;
    bool ExtendToRight = true;

    /// Places the element now (only a change is written); false when there is no registered
    /// fit, no parent or no game area.
    bool Fit();

    void OnEnable() override;
    // The engine has no dimension-change notification: a placement that would differ is
    // looked for every frame, which is a few matrix products.
    void Update() override;
};

} // namespace game
