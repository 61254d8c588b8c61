#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/Singleton.hpp"

#include <string>

namespace game {

/// The toast: a dark pill near the bottom that fades in, stays and fades out (2 s in all).
/// One instance, spawned on the tip module the first time; a new text replaces the shown one.
class CommonTip : public engine::Cloneable<CommonTip, fw::Singleton<CommonTip>>
{
public:
    static constexpr const char* TemplateName = "UI/CommonTip";
    static constexpr float FadeInSeconds = 0.2f;
    static constexpr float HoldSeconds = 1.2f;
    static constexpr float FadeOutSeconds = 0.6f;
    /// Room around the text inside the pill, and the widest pill.
    static constexpr float PillPadding = 56;
    static constexpr float MaxPillWidth = 960;
    static constexpr float MinPillHeight = 112;

    engine::Handle<engine::CanvasGroup> CanvasGroup;
    engine::Handle<engine::Text> Content;
    /// The pill behind the text, sized to it (optional).
    engine::Handle<engine::RectTransform> Background;
    /// The running fade.
    engine::Handle<engine::Tween> se;

    CommonTip() = default;
    CommonTip(const CommonTip&) = default;

    static void Show(const std::string& text);

    /// Shows `text` on this instance and restarts the fade from transparent.
    void Play(const std::string& text);

    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace game
