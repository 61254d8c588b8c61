/*
 * Routes input events to handlers on UI objects. Process takes the frame's events and Dispatch
 * sends each to a pointer or key path. Pointer events first refresh the hit in pointer_, then the
 * hover chain, then the press. PointerDown records the press and drag targets that later moves and
 * the release use, wherever the pointer is by then. Handlers run in the middle of these steps and
 * may call back into the system, so the order in which state is written and handlers are called
 * matters.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/EventHandlers.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiScene.hpp"

#include <algorithm>

namespace engine {
namespace {

// Two clicks on the same object within this time count as a double click.
constexpr double kMultiClickSeconds = 0.3;

// A null clip means unclipped; the graphic's own Raycast has the last word.
bool HitAccepted(const UiElement& e, Vector2 point)
{
    if (!e.graphic || !e.graphic->raycastTarget() || !e.blocksRaycasts) {
        return false;
    }
    if (e.clip && !e.clip->Contains(point.x, point.y)) {
        return false;
    }
    return e.graphic->Raycast(point);
}

// The objects from `object` up to (not including) `stop`.
std::vector<GameObject*> ChainUpTo(GameObject* object, const GameObject* stop)
{
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o && o != stop; o = o->Parent()) {
        chain.push_back(o);
    }
    return chain;
}

// Finds the nearest object on both parent chains. An object counts as its own ancestor, so for a
// panel and its child the result is the panel. Null means separate trees, and ChainUpTo then runs
// to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b)
{
    for (GameObject* x = a; x; x = x->Parent()) {
        for (GameObject* y = b; y; y = y->Parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

} // namespace

EventSystem& EventSystem::Current() { return Runtime::Current().Get<EventSystem>(); }

EventSystem::EventSystem() = default;

EventSystem::EventSystem(Runtime& runtime)
{
    runtime.AddSystem(FrameSystem::PointerAndKeys, [this] { Process(); });
}

EventSystem::~EventSystem() = default;

void EventSystem::SetEnabled(bool enabled)
{
    // A held press ends with end-drag and pointer-up calls but no click, so a pressed widget hears
    // of its release.
    if (!enabled && enabled_) {
        CancelPress();
    }
    enabled_ = enabled;
}

void EventSystem::Process()
{
    if (!enabled_ || !Runtime::Exists()) {
        return;
    }
    // A copy: a handler may push input (a test driver) while we walk the list.
    std::vector<InputEvent> events = Runtime::Current().InputState().Events();
    for (const InputEvent& e : events) {
        Dispatch(e);
    }
}

void EventSystem::Dispatch(const InputEvent& event)
{
    // Checked again for each event, because a handler may switch the system off partway through
    // the frame's list.
    if (!enabled_) {
        return;
    }
    Vector2 point{event.x, event.y};
    switch (event.type) {
    case InputEvent::Type::PointerMove:
        PointerMove(point);
        break;
    case InputEvent::Type::PointerDown:
        PointerDown(point);
        break;
    case InputEvent::Type::PointerUp:
        PointerUp(point);
        break;
    case InputEvent::Type::Text:
        // Text has no fallback: without a handler on the selected object it is dropped.
        ExecuteEvents::Execute<IKeyboardHandler>(selected_.Get(),
            [&](IKeyboardHandler& h) { h.OnTextInput(event.text); });
        break;
    case InputEvent::Type::KeyDown:
        KeyDown(event.key, event.modifiers);
        break;
    case InputEvent::Type::KeyUp:
        break;
    }
}

void EventSystem::KeyDown(Key key, unsigned modifiers)
{
    // True as soon as the selected object has a live keyboard handler, whether or not that handler
    // used the key; the listeners then hear nothing.
    if (ExecuteEvents::Execute<IKeyboardHandler>(selected_.Get(),
            [&](IKeyboardHandler& h) { h.OnKeyDown(key, modifiers); })) {
        return;
    }
    // A copy: a listener may close the screen that added another one.
    const auto listeners = keyListeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        // Looked up by id in the live list, so a listener removed during this key press is
        // skipped. One added meanwhile waits for the next key.
        const bool stillThere = std::any_of(keyListeners_.begin(), keyListeners_.end(),
            [&](const auto& entry) { return entry.first == it->first; });
        if (stillThere && it->second(key, modifiers)) {
            return;
        }
    }
}

int EventSystem::AddKeyListener(KeyListener listener)
{
    // Incremented before use, so ids start at 1. Appending keeps the order that KeyDown walks
    // backwards.
    keyListeners_.emplace_back(++lastKeyListener_, std::move(listener));
    return lastKeyListener_;
}

void EventSystem::RemoveKeyListener(int id)
{
    std::erase_if(keyListeners_, [id](const auto& entry) { return entry.first == id; });
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    std::vector<Graphic*> hits;
    const std::vector<UiElement>& elements = UiScene::Elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (HitAccepted(*it, screenPoint)) {
            hits.push_back(it->graphic);
        }
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) const
{
    const std::vector<UiElement>& elements = UiScene::Elements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (HitAccepted(*it, screenPoint)) {
            return it->graphic;
        }
    }
    return nullptr;
}

// Tests the last known position against the current elements, so the answer can change while the
// pointer stays still.
bool EventSystem::IsPointerOverGameObject() const { return Raycast(pointer_.position) != nullptr; }

void EventSystem::UpdateHit(Vector2 position)
{
    // Must come before the old position is overwritten.
    pointer_.delta = position - pointer_.position;
    pointer_.position = position;
    Graphic* hit = Raycast(position);
    pointer_.hitGraphic_ = hit;
    pointer_.hitObject_ = hit ? hit->Owner() : nullptr;
}

void EventSystem::EnterExit(GameObject* newEnter)
{
    GameObject* oldEnter = pointer_.pointerEnter_.Get();
    if (oldEnter == newEnter) {
        return;
    }
    // The common parent and everything above it stay entered: moving between two buttons of one
    // panel exits the first and enters the second, and the panel hears nothing.
    GameObject* root = (oldEnter && newEnter) ? CommonRoot(oldEnter, newEnter) : nullptr;
    // Handles: an exit handler may destroy or move objects of the new chain.
    std::vector<engine::Handle<GameObject>> exits;
    for (GameObject* o : ChainUpTo(oldEnter, root)) {
        exits.emplace_back(o);
    }
    std::vector<engine::Handle<GameObject>> enters;
    for (GameObject* o : ChainUpTo(newEnter, root)) {
        enters.emplace_back(o);
    }
    // Set before any handler runs, so handlers see the new target and a nested call for the same
    // target returns at once.
    pointer_.pointerEnter_ = newEnter;
    for (auto& o : exits) {
        ExecuteEvents::Execute<IPointerExitHandler>(o.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    // Outermost first, as the pointer comes in from outside.
    for (auto it = enters.rbegin(); it != enters.rend(); ++it) {
        ExecuteEvents::Execute<IPointerEnterHandler>(it->Get(),
            [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void EventSystem::PointerMove(Vector2 position)
{
    UpdateHit(position);
    EnterExit(pointer_.hitObject());
    if (!pressed_) {
        return;
    }
    GameObject* drag = pointer_.pointerDrag();
    if (!drag) {
        return;
    }
    if (!pointer_.dragging_) {
        // Measured from the press, not from the last move, so slow movement adds up: with a
        // threshold of 10, being 6 pixels away does nothing and 12 starts the drag.
        if (Vector2::Distance(position, pointer_.pressPosition) < dragThreshold_) {
            return;
        }
        pointer_.dragging_ = true;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
        // The drag takes the press away from another object: it is released, with no click.
        GameObject* press = pointer_.pointerPress();
        // If the drag object is also the pressed one, the press stays, and a release over it can
        // still click.
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            pointer_.eligibleForClick_ = false;
            pointer_.pointerPress_.Reset();
            pointer_.rawPointerPress_.Reset();
        }
        drag = pointer_.pointerDrag(); // a begin-drag handler may have destroyed it
    }
    // The move that starts a drag also delivers its first OnDrag. The flag is tested again because
    // a begin-drag handler may have cancelled the press.
    if (pointer_.dragging_ && drag) {
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
    }
}

void EventSystem::PointerDown(Vector2 position)
{
    if (pressed_) {
        // A second down without an up (lost event): finish the first press quietly.
        CancelPress();
    }
    UpdateHit(position);
    EnterExit(pointer_.hitObject());
    pressed_ = true;
    pointer_.used_ = false;
    pointer_.pressPosition = position;
    // Down handlers then don't see the jump from the previous pointer position as movement.
    pointer_.delta = {};
    pointer_.dragging_ = false;
    pointer_.eligibleForClick_ = true;
    GameObject* hit = pointer_.hitObject();

    // Pressing outside the selected object (and not on another selectable) drops the focus.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // A press on a different selectable also clears the old selection; the new one is not selected
    // here. This runs before the down handlers, so a selection they make is kept.
    if (selectable != selected_.Get()) {
        SetSelectedGameObject(nullptr);
    }

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit,
        [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // With no down handler, the click handler's object becomes the press target, so that PointerUp
    // can still match it for a click.
    if (!press) {
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    double now = Time::unscaledTime();
    // Timed from the last completed click to this press. After a click at 5.0 s, a press on the
    // same object at 5.2 s counts 2, and one at 5.4 s starts again at 1.
    if (press && press == pointer_.lastClicked_.Get() && now - pointer_.lastClickTime_ < kMultiClickSeconds) {
        ++pointer_.clickCount_;
    } else {
        pointer_.clickCount_ = 1;
    }
    pointer_.pointerPress_ = press;
    pointer_.rawPointerPress_ = hit;
    // Looked up separately from the press: a button inside a pager can be the press target while
    // the pager takes the drag.
    pointer_.pointerDrag_ = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::PointerUp(Vector2 position)
{
    UpdateHit(position);
    if (!pressed_) {
        EnterExit(pointer_.hitObject());
        return;
    }
    // Cleared before the handlers run, so a CancelPress they cause sends no second pointer-up.
    pressed_ = false;
    GameObject* press = pointer_.pointerPress();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });

    // The lookup climbs from the release point, so pressing one child of a button and releasing
    // over another still clicks the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(pointer_.hitObject());
    if (press && press == clickHandler && pointer_.eligibleForClick_) {
        pointer_.lastClicked_ = press;
        pointer_.lastClickTime_ = Time::unscaledTime();
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    if (pointer_.dragging_) {
        ExecuteEvents::Execute<IEndDragHandler>(pointer_.pointerDrag(),
            [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    // Cleared after the calls above, so those handlers can still read the press and drag targets
    // from pointer_.
    pointer_.eligibleForClick_ = false;
    pointer_.dragging_ = false;
    pointer_.pointerPress_.Reset();
    pointer_.rawPointerPress_.Reset();
    pointer_.pointerDrag_.Reset();
    // A touch lifts off: the pointer is no longer over anything.
    EnterExit(nullptr);
}

void EventSystem::CancelPress()
{
    // End-drag comes before pointer-up here, and no click is sent. If the drag already took the
    // press away, pointerPress is null and Execute does nothing.
    if (pressed_ && pointer_.dragging_) {
        ExecuteEvents::Execute<IEndDragHandler>(pointer_.pointerDrag(),
            [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    if (pressed_) {
        ExecuteEvents::Execute<IPointerUpHandler>(pointer_.pointerPress(),
            [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    }
    pressed_ = false;
    pointer_.dragging_ = false;
    pointer_.eligibleForClick_ = false;
    pointer_.pointerPress_.Reset();
    pointer_.rawPointerPress_.Reset();
    pointer_.pointerDrag_.Reset();
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    GameObject* old = selected_.Get();
    if (old == object) {
        return;
    }
    // Stored before the handlers run, so a nested call from OnDeselect starts from the new
    // selection. Execute ignores null, which covers selecting from or to nothing.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile.
    if (selected_.Get() == object) {
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    }
}

} // namespace engine
