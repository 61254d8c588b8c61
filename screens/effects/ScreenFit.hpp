#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Vector2.hpp"
#include "framework/ui/stack/InstanceSlot.hpp"

namespace game {

/// Keeps the play area (`GameArea`) of a root canvas within a height-to-width range: beyond
/// `Tall` the screen gets bars at the top and bottom, beyond `Wide` bars at the sides.
/// `SafeArea`, when set, is fitted inside the platform's safe area, scaled so the reference
/// resolution still fits. Ratios are y / x (a height over a width).
class ScreenFit : public engine::Cloneable<ScreenFit, engine::Behaviour>, public fw::InstanceSlot<ScreenFit>
{
public:
    // `Ins`: the fit of the last canvas that woke; cleared when that one is destroyed.

    engine::Handle<engine::Canvas> Canvas;
    engine::Vector2 Tall{1125, 2436};
    engine::Vector2 Wide{3, 4};
    /// False lets the safe area reach down to the screen's bottom edge.
    bool BottomMargin = true;
    engine::Handle<engine::RectTransform> GameArea;
    engine::Handle<engine::RectTransform> SafeArea;
    engine::Handle<engine::RectTransform> LeftEdge;
    engine::Handle<engine::RectTransform> RightEdge;
    engine::Handle<engine::RectTransform> TopEdge;
    engine::Handle<engine::RectTransform> BottomEdge;
    engine::Vector2 lastSize{};
    bool fited = false;

    /// Everything is set, the ratios make sense and the platform knows its safe area.
    [[nodiscard]] bool Check() const;
    /// Lays out the game area, the bars and the safe area for the current screen size.
    void Resize();
    /// The safe area in canvas units (origin at the screen's centre), clipped to `gameRect`;
    /// empty when they do not meet.
    [[nodiscard]] engine::Rect GetSafeAreaRect(float scale, const engine::Rect& gameRect) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    ~ScreenFit() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnRectTransformDimensionsChange();
    engine::Vector2 seenRectSize_{};
};

} // namespace game
