/*
 * Keeps keys sorted by time, with no two at the same time, so that evaluation can find a time's
 * neighbours by binary search and blend them.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
{
    for (const Keyframe& k : keys) {
        AddKey(k.time, k.value);
    }
}

void AnimationCurve::AddKey(float time, float value)
{
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
        [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
        return;
    }
    keys_.insert(it, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
        [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks above leave a time strictly between the first and last keys, so both
    // neighbours exist. With keys (0, 10) and (2, 20), time 0.5 gives f = 0.25 and the result
    // 12.5.
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

float AnimationCurve::EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

} // namespace engine
