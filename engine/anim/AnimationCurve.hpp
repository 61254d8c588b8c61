#pragma once

#include <vector>

namespace engine {

/// One key of a curve: a value at a time (seconds).
struct Keyframe
{
    float time = 0;
    float value = 0;
};

/// A piecewise linear curve through its keys; before the first key it holds the first
/// value, after the last the last one.
class AnimationCurve
{
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// Adds a key, keeping the keys in time order (a key at an existing time replaces it).
    void AddKey(float time, float value);
    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    [[nodiscard]] bool empty() const { return keys_.empty(); }
    /// Time of the last key (0 when empty).
    [[nodiscard]] float EndTime() const;

private:
    std::vector<Keyframe> keys_;
};

} // namespace engine
