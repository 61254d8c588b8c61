#pragma once

#include "engine/core/Behaviour.hpp"

namespace game {

/// Marks the backdrop behind a dialog: while it is on screen the runtime's dialog look counts
/// it, so an overlay drawn above (a host's reward break) does not dim the page a second time.
/// The colour itself comes from the theme (a ThemeColor with the backdrop role beside it).
class DialogBackdrop : public engine::Cloneable<DialogBackdrop, engine::Behaviour>
{
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool counted_ = false;
};

} // namespace game
