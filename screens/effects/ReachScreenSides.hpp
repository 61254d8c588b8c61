#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"

#include <optional>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

/// Carries a bar's colour (a tab bar, a header) out to the screen's left and right edges, past
/// the play area the screens are fitted to, so a landscape window shows one bar across its
/// width instead of a strip over the centred column. The screen itself may clip to the play
/// area (a sliding panel strip), so the colour goes on a backing strip of its own on the
/// screen fit's canvas, under every screen: it follows the bar's height and place, takes the
/// theme role of the bar's colour, shows while the bar does and goes with it. A bar on the play
/// area's bottom or top edge also fills the bar the fit leaves there on a taller window.
class ReachScreenSides : public engine::Cloneable<ReachScreenSides, engine::Behaviour>
{
public:
    /// Places the backing strip now; false when there is no screen fit, canvas or bar image.
    bool Fit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // No dimension-change notification: a placement that would differ is looked for every
    // frame, as the full-screen placement does.
    void Update() override;

    [[nodiscard]] engine::GameObject* Backing() const { return backing_.Get(); }

private:
    engine::Handle<engine::GameObject> backing_;
    engine::Handle<engine::Image> backingImage_;
    // The bar's colour as the template has it, before a theme paints it.
    std::optional<engine::Color> authored_;
    // The strip is painted by its own theme role (at once when the theme changes); without a
    // role it copies the bar's colour every frame.
    bool themed_ = false;
};

} // namespace game
