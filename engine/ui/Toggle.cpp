/*
 * Keeps a toggle's value in step with its graphic, its listeners and its group. Clicks and both
 * setters meet in Set, which stores the value, lets an active group overrule it or turn the others
 * off, updates the graphic and then fires the event. Group membership follows enabling and
 * disabling, and registered_ remembers whether the group lists this toggle.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine {

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify)
{
    bool before = isOn_;
    isOn_ = value;
    ToggleGroup* g = group_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // isOn_ already holds the new value, so AnyTogglesOn counts this toggle as off. Clicking
        // the one toggle that is on goes true, false, true; it ends equal to `before`, so its
        // listeners do not run.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            // The group may not be left with none on: this one stays (or comes) on.
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify && isOn_ != before) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (group_.Get() == group) {
        return;
    }
    // Leave the old group while group_ still points to it.
    if (ToggleGroup* old = group_.Get(); old && registered_) {
        old->UnregisterToggle(*this);
        registered_ = false;
    }
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        registered_ = true;
        if (isOn_) {
            group->NotifyToggleOn(*this);
        }
    }
}

void Toggle::SetGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = graphic_.Get()) {
        g->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/)
{
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get(); g && !registered_) {
        g->RegisterToggle(*this);
        registered_ = true;
        if (isOn_ && g->IsActiveAndEnabled()) {
            g->NotifyToggleOn(*this);
        }
    }
    ShowGraphic();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* g = group_.Get(); g && registered_) {
        g->UnregisterToggle(*this);
    }
    registered_ = false;
    Selectable::OnDisable();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* g = group_.Get(); g && registered_) {
        g->UnregisterToggle(*this);
    }
    registered_ = false;
}

void Toggle::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    group_ = map.Map(group_);
    graphic_ = map.Map(graphic_);
}

} // namespace engine
