/*
 * Turns arrow and confirm keys into focus moves and clicks among the selectable controls of the
 * top screen. In TV mode, Update handles at most one key a frame and then places the marker again.
 * Moving, clicking and marking all rely on Current, which checks the remembered control anew each
 * time, so a focus left on a covered or disabled control counts as none. The marker is a single
 * object, handed from one focused control to the next.
 */
#include "screens/effects/TvFocus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "framework/ui/stack/UIGroup.hpp"
#include "play/GameKeyboard.hpp"
#include "shell/Client.hpp"
#include "startup/ModMenu.hpp"

#include <cmath>
#include <limits>

namespace game {
namespace {

// The focus colour: the accent of the light theme, strong on every page colour we ship.
constexpr const char* MarkerColor = "#2F6FDE";

engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool Usable(const engine::Selectable& s)
{
    // A control can be interactable itself and still be hidden by an inactive parent, so both are
    // checked.
    if (!s.IsInteractable() || !s.gameObject().activeInHierarchy()) {
        return false;
    }
    // Controls without any area are refused as well, since the player could not see what is
    // focused.
    const engine::Rect bounds = engine::RectTransform::Of(s.gameObject()).ScreenBounds();
    return bounds.width > 0 && bounds.height > 0;
}

} // namespace

bool TvFocus::Active()
{
    Client* client = Client::Ins();
    return client && client->Config && client->Config->TVMode;
}

// Null switches the keys off: Move returns false, and Current finds nothing, so Activate clicks
// nothing and Update hides the marker.
engine::GameObject* TvFocus::Front() const
{
    ModMenu* menu = ModMenu::Ins();
    fw::UIGroup* group = menu ? menu->TopGroup() : nullptr;
    engine::GameObject* object = group ? group->GroupObject.Get() : nullptr;
    // The game screen's own keys move the board's selection.
    if (!object || object->GetComponentInChildren<GameKeyboard>()) {
        return nullptr;
    }
    return object;
}

engine::Selectable* TvFocus::Current() const
{
    engine::Selectable* current = focused_.Get();
    engine::GameObject* front = Front();
    if (!current || !front || !Usable(*current)) {
        return nullptr;
    }
    // Walks up from the control through its parents. The focus counts only if the front screen's
    // object is on that path, which rejects a control on a screen underneath even while it is
    // still active.
    for (engine::GameObject* o = &current->gameObject(); o; o = o->Parent()) {
        if (o == front) {
            return current;
        }
    }
    return nullptr;
}

void TvFocus::Update()
{
    if (!Active()) {
        return;
    }
    const engine::Input& input = engine::Runtime::Current().InputState();
    // The chain stops at the first match, so two arrows pressed in the same frame move the focus
    // along one axis only.
    if (input.GetKeyDown(engine::Key::Up)) {
        Move(0, -1);
    } else if (input.GetKeyDown(engine::Key::Down)) {
        Move(0, 1);
    } else if (input.GetKeyDown(engine::Key::Left)) {
        Move(-1, 0);
    } else if (input.GetKeyDown(engine::Key::Right)) {
        Move(1, 0);
    } else if (input.GetKeyDown(engine::Key::Return) || input.GetKeyDown(engine::Key::Space)) {
        Activate();
    }
    // The frame follows its control (tweens move buttons) and leaves with its screen.
    PlaceMarker(Current() ? &Current()->gameObject() : nullptr);
}

bool TvFocus::Move(int dx, int dy)
{
    engine::GameObject* front = Front();
    if (!front) {
        return false;
    }
    std::vector<engine::Selectable*> candidates;
    for (engine::Selectable* s : front->GetComponentsInChildren<engine::Selectable>()) {
        if (Usable(*s)) {
            candidates.push_back(s);
        }
    }
    if (candidates.empty()) {
        return false;
    }
    engine::Selectable* current = Current();
    engine::Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    if (!current) {
        // The first control in reading order.
        for (engine::Selectable* s : candidates) {
            const engine::Vector2 c = Centre(engine::RectTransform::Of(s->gameObject()).ScreenBounds());
            // Height weighs four times as much as the horizontal position: a control centred at
            // (300, 100) scores 700 and one at (0, 200) scores 800, so the upper one wins although
            // it lies further right.
            const float score = c.y * 4 + c.x;
            if (score < bestScore) {
                bestScore = score;
                best = s;
            }
        }
        Focus(best);
        return true;
    }
    const engine::Vector2 from = Centre(engine::RectTransform::Of(current->gameObject()).ScreenBounds());
    for (engine::Selectable* s : candidates) {
        if (s == current) {
            continue;
        }
        const engine::Vector2 to = Centre(engine::RectTransform::Of(s->gameObject()).ScreenBounds());
        // The offset is split into a part along the pressed direction and a part across it. For
        // Right (1, 0), a control at offset (50, 20) has 50 along and 20 across and scores 50 + 3
        // * 20 = 110, so one straight ahead at distance 100 beats it.
        const float along = (to.x - from.x) * static_cast<float>(dx) + (to.y - from.y) * static_cast<float>(dy);
        // The margin of one unit also drops controls that are level with the current one but for
        // rounding.
        if (along <= 1) {
            continue; // not in that direction
        }
        const float across = std::abs((to.x - from.x) * static_cast<float>(dy)) + std::abs((to.y - from.y) * static_cast<float>(dx));
        // Straight ahead beats a closer control off to the side.
        const float score = along + across * 3;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    // Nothing qualifies at the edge of the screen: the focus then stays where it is, without
    // wrapping round.
    if (best) {
        Focus(best);
    }
    return best != nullptr;
}

bool TvFocus::Activate()
{
    engine::Selectable* current = Current();
    if (!current) {
        return false;
    }
    // The event keeps its default data, so a click handler reached this way cannot rely on a real
    // pointer position.
    engine::PointerEventData data;
    return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
        &current->gameObject(), [&data](engine::IPointerClickHandler& handler) { handler.OnPointerClick(data); });
}

void TvFocus::Focus(engine::Selectable* target)
{
    focused_ = target;
    // Keeps the event system's selection in step with the focus; a null target clears it.
    if (auto* events = engine::Runtime::Current().Find<engine::EventSystem>()) {
        events->SetSelectedGameObject(target ? &target->gameObject() : nullptr);
    }
    PlaceMarker(target ? &target->gameObject() : nullptr);
}

void TvFocus::PlaceMarker(engine::GameObject* target)
{
    // Hidden rather than destroyed, so the next focus can use the same object again.
    if (!target) {
        if (marker_) {
            marker_->SetActive(false);
        }
        return;
    }
    // Built on demand: the marker is a child of the focused control, so it can be destroyed
    // together with it and must then be made anew.
    if (!marker_) {
        auto& marker = engine::GameObject::Create(MarkerName, target);
        auto& image = marker.AddComponent<engine::Image>();
        image.SetColor(engine::Color::FromHex(MarkerColor));
        image.SetRounded(28, 8);
        // The marker lies over the control and would otherwise catch the clicks meant for it.
        image.SetRaycastTarget(false);
        marker_ = &marker;
    }
    if (marker_->Parent() != target) {
        marker_->SetParent(target, false);
    }
    auto& rt = engine::RectTransform::Of(*marker_);
    rt.StretchToParent();
    // Pushes every edge outwards from the parent's: with an outset of 10, a control of 200 by 80
    // gets a frame of 220 by 100.
    rt.SetOffsetMin({-MarkerOutset, -MarkerOutset});
    rt.SetOffsetMax({MarkerOutset, MarkerOutset});
    marker_->SetActive(true);
}

} // namespace game
