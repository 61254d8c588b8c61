#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class Graphic;
class ToggleGroup;

/// An on/off widget. A click flips it; in a group, turning one on turns the others off,
/// and unless the group allows switching off, the one that is on stays on.
/// The `graphic` (a check mark) is drawn only while on.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler
{
public:
    Toggle() = default;

    /// Called with the new value whenever it changes (not on SetIsOnWithoutNotify).
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    [[nodiscard]] ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    [[nodiscard]] Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> graphic_;
    bool registered_ = false; // listed by the group
};

} // namespace engine
