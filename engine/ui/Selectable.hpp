#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/ui/Color.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace engine {

class Graphic;

/// Base of the interactive widgets: the interactable flag (also off when a canvas group
/// above says so), the pointer state (over, pressed, selected) and an optional colour
/// transition of a target graphic.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler
{
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    /// Tints by state, multiplied by colorMultiplier; fades over fadeDuration (unscaled time).
    /// The tint goes to the target graphic's tintColor, never to its colour.
    struct ColorBlock
    {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color selectedColor{0.96f, 0.96f, 0.96f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Own flag, enabled and active, and every canvas group above interactable.
    [[nodiscard]] bool IsInteractable() const;

    [[nodiscard]] Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    [[nodiscard]] const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    /// The graphic the transition tints (defaults to a graphic on the same object).
    [[nodiscard]] Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    [[nodiscard]] State currentState() const;
    [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
    [[nodiscard]] bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    /// Advances a running colour fade.
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    /// Applies the transition for the current state (fading unless `instant`).
    void UpdateVisualState(bool instant = false);
    [[nodiscard]] bool HasSelection() const { return hasSelection_; }

private:
    bool interactable_ = true;
    Transition transition_ = Transition::None;
    ColorBlock colors_;
    Handle<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    // The running tint fade of the target graphic.
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    bool fading_ = false;
    Handle<Graphic> tinted_; // the graphic whose tint this selectable set last
    State shownState_ = State::Normal;
};

} // namespace engine
