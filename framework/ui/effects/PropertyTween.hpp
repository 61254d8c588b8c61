#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Tweener.hpp"

#include <functional>

namespace fw {

/// The one running animation per (object, property): starting a new one replaces the old.
/// Used by the button effects, so hover, press and release never fight over a value.
class PropertyTween
{
public:
    enum class Property
    {
        Scale,
        Position,
        Rotation,
    };

    /// Kills the running tween of `property` on `target` and tweens linearly to `end` over
    /// `duration` seconds (at once for 0 or less).
    template <typename V>
    static void To(const engine::Tracked& target, Property property, std::function<V()> get,
                   std::function<void(const V&)> set, V end, float duration)
    {
        Kill(target, property);
        if (duration <= 0) {
            set(end);
            return;
        }
        engine::Tweener& t = engine::Tweener::To<V>(target, std::move(get), std::move(set), end, duration);
        t.SetEase(engine::Ease::Linear);
        Remember(target, property, t);
    }

    /// Whether `target` carries a running tween of `property`.
    [[nodiscard]] static bool IsRunning(const engine::Tracked& target, Property property);
    /// Stops the running tween of `property` on `target`, if any (its value stays where it is).
    static void Kill(const engine::Tracked& target, Property property);

private:
    static void Remember(const engine::Tracked& target, Property property, engine::Tween& tween);
};

} // namespace fw
