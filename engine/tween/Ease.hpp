#pragma once

namespace engine {

/// Easing curves: map normalised time 0..1 to progress (0 at 0, 1 at 1; Back and
/// Elastic overshoot in between).
enum class Ease
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    OutElastic,
};

/// Progress of `ease` at normalised time `t`; t is clamped to 0..1 and the ends are exact.
[[nodiscard]] float EaseValue(Ease ease, float t);
/// The curve's name as written above ("OutBounce"), for logs and templates.
[[nodiscard]] const char* EaseName(Ease ease);
/// The ease of a name as EaseName gives it; false when unknown.
bool EaseFromName(const char* name, Ease& out);

} // namespace engine
