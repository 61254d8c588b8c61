#pragma once

#include "engine/anim/AnimationCurve.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// What happens when a clip reaches its end.
enum class WrapMode
{
    Once,          // stop on the last frame's values
    Loop,          // start over
    PingPong,      // run back and forth
    ClampForever,  // keep playing, holding the last frame
};

/// The properties a clip can animate on an object of the UI.
enum class AnimatedProperty
{
    AnchoredPositionX,
    AnchoredPositionY,
    Rotation, // degrees about z
    ScaleX,
    ScaleY,
    Alpha,    // the object's CanvasGroup if it has one, else its Graphic's colour alpha
};

/// A small keyframe clip: curves of properties on the animated object or on objects
/// below it (by a "/"-separated path of names, "" for the object itself).
class AnimationClip
{
public:
    struct Binding
    {
        std::string path;
        AnimatedProperty property;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name = "clip");

    [[nodiscard]] const std::string& name() const { return name_; }
    /// The clip's length: the last key of all curves, unless set.
    [[nodiscard]] float length() const;
    void SetLength(float seconds) { length_ = seconds; }
    [[nodiscard]] WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    /// Adds (or replaces) the curve of one property at one path.
    void SetCurve(const std::string& path, AnimatedProperty property, AnimationCurve curve);
    /// Both axes of scale or of the anchored position at once.
    void SetScaleCurve(const std::string& path, const AnimationCurve& curve);
    [[nodiscard]] const std::vector<Binding>& bindings() const { return bindings_; }

    /// Sets every bound property of `root`'s tree to its value at `time`. Missing paths
    /// and objects without the animated component are skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::string name_;
    float length_ = -1; // -1: from the keys
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<Binding> bindings_;
};

} // namespace engine
