#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Vector2.hpp"

namespace game {

/// A tween written in a template: one property of its own object from `from` to `to`.
/// Scalars (scale, alpha, rotation) use `from.x` and `to.x`. TweenOnUIShow replays it every
/// time its screen is shown.
class TweenScript : public engine::Cloneable<TweenScript, engine::Behaviour>
{
public:
    enum class Property
    {
        Scale,
        Alpha, // the object's CanvasGroup, else its Graphic
        AnchorPos,
        Rotation,
    };

    Property property = Property::Scale;
    engine::Vector2 from{0, 0};
    engine::Vector2 to{1, 1};
    float duration = 0.3f;
    float delay = 0;
    engine::Ease ease = engine::Ease::OutQuad;
    /// Play by itself when switched on (otherwise only when asked).
    bool autoPlay = false;

    /// Back to `from`, without playing.
    void Rewind();
    /// From `from` to `to` (the running play is dropped).
    void Restart();
    [[nodiscard]] bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Apply(engine::Vector2 value);
    engine::Handle<engine::Tween> running_;
};

} // namespace game
