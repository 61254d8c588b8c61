#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Handle.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/ui/stack/Singleton.hpp"

#include <optional>
#include <string>

namespace game {

/// The toast: a dark pill that fades in, stays and fades out (2 s in all). One instance,
/// spawned on the tip module the first time; a new text replaces the shown one. It sits in
/// the room the top screen marks for it (TipSpot), near the bottom when none is marked, and
/// leaves at once when the screen it was raised on is closed, covered or put under a dialog.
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
    /// Space kept between the pill and the edges of its spot.
    static constexpr float SpotMargin = 24;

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

    /// Takes the toast away now (no fade).
    void Hide();

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// Sizes the pill to the text within `maxWidth`; returns its height.
    float FitPill(float maxWidth);
    /// Puts the pill in the first marked spot that holds it, else where the template puts it.
    void Place();

    /// The screen the shown tip belongs to (none when it was raised with no screen up).
    engine::Handle<engine::GameObject> owner_;
    bool owned_ = false;
    /// The template's place for the pill, taken when no spot can hold it.
    std::optional<engine::Vector2> home_;
};

} // namespace game
