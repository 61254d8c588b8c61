/*
 * Writes a looked-up text to the label on the same object on Awake, and can blank the label or put
 * the stored original back.
 */
#include "framework/localization/TextHelper.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "framework/localization/LocalizedUtil.hpp"

namespace fw {

void TextHelper::Awake()
{
    auto* label = gameObject().GetComponent<engine::Text>();
    // An empty Key leaves the authored text in place.
    if (label && !Key.empty()) {
        label->SetText(LocalizedUtil::ToLocalized(Key));
    }
}

void TextHelper::ClearText()
{
    if (auto* label = gameObject().GetComponent<engine::Text>()) {
        label->SetText("");
    }
}

void TextHelper::RestoreText()
{
    if (auto* label = gameObject().GetComponent<engine::Text>()) {
        label->SetText(OriginStringValue);
    }
}

} // namespace fw
