#pragma once

#include "engine/core/Behaviour.hpp"

namespace engine {

class RectTransform;

/// Sizes a layout should give its object. A value below 0 means "not set": the layout
/// then uses the object's Text (preferred size) or its current rect size.
class LayoutElement : public Cloneable<LayoutElement, Behaviour>
{
public:
    enum class Axis { Horizontal, Vertical };

    [[nodiscard]] bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    [[nodiscard]] float minWidth() const { return minWidth_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    [[nodiscard]] float minHeight() const { return minHeight_; }
    void SetMinHeight(float v) { minHeight_ = v; }
    [[nodiscard]] float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    [[nodiscard]] float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    [[nodiscard]] float flexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    [[nodiscard]] float flexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

    /// What layouts read for an object: its enabled LayoutElement's value where set,
    /// else (min: 0; preferred: the Text's preferred size or the rect size; flexible: 0).
    [[nodiscard]] static float GetMinSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetPreferredSize(const RectTransform& rect, Axis axis);
    [[nodiscard]] static float GetFlexibleSize(const RectTransform& rect, Axis axis);
    /// Whether layouts skip the object (inactive, or ignoreLayout on).
    [[nodiscard]] static bool IsIgnored(const RectTransform& rect);

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

} // namespace engine
