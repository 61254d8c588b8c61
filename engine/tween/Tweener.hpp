#pragma once

#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenRunner.hpp"
#include "engine/ui/Color.hpp"

#include <functional>
#include <memory>

namespace engine {

/// How a tweened value type is interpolated (and offset, for relative tweens). The
/// default needs `a + (b - a) * t`; specialise it for types without those operators.
template <typename T>
struct TweenLerp
{
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& start, const T& by) { return start + by; }
};

/// Colours have no + and -: interpolate channel by channel.
template <>
struct TweenLerp<Color>
{
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
    static Color Offset(const Color& start, const Color& by)
    {
        return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
    }
};

/// A tween of one value through a getter and a setter.
///
///     Tweener::To<float>([&] { return x; }, [&](const float& v) { x = v; }, 10.0f, 0.5f)
///         .SetEase(Ease::OutCubic).OnComplete([] { ... });
///
/// The start value is read when the tween starts (after its delay), so tweens queued
/// one after another in a sequence chain naturally. A tween of 0 seconds (or less) sets
/// its end value at once, when it is made; it completes on the next tween update.
class Tweener : public TweenSettings<Tweener>
{
public:
    template <typename T>
    using Getter = std::function<T()>;
    template <typename T>
    using Setter = std::function<void(const T&)>;

    template <typename T>
    static Tweener& To(Getter<T> getter, Setter<T> setter, T endValue, float duration)
    {
        auto state = std::make_shared<Typed<T>>();
        state->getter = std::move(getter);
        state->setter = std::move(setter);
        state->endSpec = std::move(endValue);
        auto tweener = std::unique_ptr<Tweener>(new Tweener(TweenRunner::Current(), duration));
        Tweener& ref = *tweener;
        ref.BindValue(
            [state, self = &ref] {
                state->start = state->getter();
                state->end = self->relative_ ? TweenLerp<T>::Offset(state->start, state->endSpec) : state->endSpec;
            },
            [state](float progress) {
                if (progress == 0) {
                    state->setter(state->start);
                } else if (progress == 1) {
                    state->setter(state->end);
                } else {
                    state->setter(TweenLerp<T>::Lerp(state->start, state->end, progress));
                }
            });
        TweenRunner::Current().Adopt(std::move(tweener));
        ref.ApplyEarlyIfInstant();
        return ref;
    }

    /// The same, with the target set (see SetTarget).
    template <typename T>
    static Tweener& To(const Tracked& target, Getter<T> getter, Setter<T> setter, T endValue, float duration)
    {
        // The instant case reads the getter inside To, so the target check comes first.
        return To<T>(std::move(getter), std::move(setter), std::move(endValue), duration).SetTarget(target);
    }

    /// A tween that only measures time: OnUpdate sees Elapsed() move over `duration`.
    static Tweener& Interval(float duration);

    /// The end value is an offset from the start value.
    Tweener& SetRelative(bool relative = true);

protected:
    Tweener(TweenRunner& runner, float duration);

private:
    template <typename T>
    struct Typed
    {
        Getter<T> getter;
        Setter<T> setter;
        T start{};
        T end{};
        T endSpec{};
    };

    void BindValue(std::function<void()> capture, std::function<void(float)> apply);
    void ApplyEarlyIfInstant();
    void Startup() override;
    void ApplyLoop(double loopPosition, int loopIndex, bool loopWrapped) override;
    void ResetTo(bool applyStart) override;
    void ScheduleChanged() override;

    std::function<void()> capture_;
    std::function<void(float)> apply_;
    bool relative_ = false;
    bool appliedEarly_ = false; // an instant tween already set its end value at creation
};

} // namespace engine
