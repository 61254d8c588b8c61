/*
 * Answers a layout's size questions about an object with static functions that try the object's
 * LayoutElement first and then fall back to its Text, its rect or 0.
 */
#include "engine/ui/LayoutElement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace engine {
namespace {

// A disabled element counts as absent, so its sizes and its ignoreLayout_ have no effect.
const LayoutElement* ElementOf(const RectTransform& rect)
{
    const LayoutElement* e = rect.gameObject().GetComponent<LayoutElement>();
    return (e && e->enabled()) ? e : nullptr;
}

} // namespace

float LayoutElement::GetMinSize(const RectTransform& rect, Axis axis)
{
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == Axis::Horizontal ? e->minWidth_ : e->minHeight_;
        // Zero is a set value; only negatives fall through to the default.
        if (v >= 0) {
            return v;
        }
    }
    return 0;
}

float LayoutElement::GetPreferredSize(const RectTransform& rect, Axis axis)
{
    float preferred = -1;
    if (const LayoutElement* e = ElementOf(rect)) {
        preferred = axis == Axis::Horizontal ? e->preferredWidth_ : e->preferredHeight_;
    }
    // Reached with no element or with an unset value. An enabled Text wins over the current rect
    // size.
    if (preferred < 0) {
        if (const Text* text = rect.gameObject().GetComponent<Text>(); text && text->enabled()) {
            preferred = axis == Axis::Horizontal ? text->preferredWidth() : text->preferredHeight();
        } else {
            preferred = axis == Axis::Horizontal ? rect.size().x : rect.size().y;
        }
    }
    // A preferred size is never below the minimum.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutElement::GetFlexibleSize(const RectTransform& rect, Axis axis)
{
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == Axis::Horizontal ? e->flexibleWidth_ : e->flexibleHeight_;
        if (v >= 0) {
            return v;
        }
    }
    return 0;
}

// Inactive objects are skipped before their element is looked at.
bool LayoutElement::IsIgnored(const RectTransform& rect)
{
    if (!rect.gameObject().activeInHierarchy()) {
        return true;
    }
    const LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout_;
}

} // namespace engine
