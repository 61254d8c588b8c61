#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/Vector2.hpp"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Graphic;
class Runtime;
struct InputEvent;
enum class Key;

/// Turns the frame's pointer and key input into UI events on the top-most hit.
///
/// Hit testing walks the drawn graphics back to front (highest sorting layer and order
/// first, later siblings over earlier ones) and takes the first raycast-target graphic
/// under the pointer whose canvas groups block raycasts; a transparent full-screen image
/// therefore blocks everything below it. Events: enter and exit as the pointer moves over
/// objects (each object between the old and new hit and their common parent gets one);
/// down; up (to the object that got down); click (down and up on the same object); and
/// begin-drag, drag, end-drag once the pointer has moved `dragThreshold` pixels while
/// pressed; drags keep going to their object when the pointer leaves it. When a drag
/// starts on an object other than the one that got down, that one gets up and no click.
///
/// Keyboard: the selected object (an input field after a click on it) gets typed text
/// and key presses; pressing somewhere that is not selectable clears the selection. A key
/// press the selected object does not take (nothing selected, or no keyboard handler on it)
/// goes to the key listeners, the latest added first, until one takes it: this is where the
/// back key and a dialog's main action are heard, above the screens that listen per frame.
///
/// One lives in each runtime's slot; every canvas makes sure it exists, so whatever can be
/// hit gets its events without anyone asking for the system.
class EventSystem
{
public:
    /// `Runtime::Current().Get<EventSystem>()`.
    [[nodiscard]] static EventSystem& Current();

    /// A system nobody feeds but its owner (through Dispatch).
    EventSystem();
    /// The runtime's own system, fed the frame's input.
    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete; // the frame hook points at it
    EventSystem& operator=(const EventSystem&) = delete;

    /// Reads `Runtime::Current().InputState().Events()`; the frame hook calls it.
    void Process();
    /// Handles one event (Process calls it for each event; tests may call it directly).
    void Dispatch(const InputEvent& event);

    /// The top-most raycast-target graphic at a screen point, or null.
    [[nodiscard]] Graphic* Raycast(Vector2 screenPoint) const;
    /// Every raycast-target graphic at a screen point, top-most first.
    [[nodiscard]] std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    /// Whether the pointer is over a UI object now.
    [[nodiscard]] bool IsPointerOverGameObject() const;

    /// The selected object (keyboard focus); null when none.
    [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* object);

    /// Pixels the pointer must travel while pressed before a drag starts.
    [[nodiscard]] float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    /// When off, input is ignored (and a held press is dropped without events).
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    [[nodiscard]] const PointerEventData& pointer() const { return pointer_; }

    /// Returns true when it took the key; later listeners are asked first.
    using KeyListener = std::function<bool(Key key, unsigned modifiers)>;
    /// An id for RemoveKeyListener (never 0).
    int AddKeyListener(KeyListener listener);
    void RemoveKeyListener(int id);

private:
    void PointerMove(Vector2 position);
    void PointerDown(Vector2 position);
    void PointerUp(Vector2 position);
    void UpdateHit(Vector2 position);
    void EnterExit(GameObject* newEnter);
    void CancelPress();
    void KeyDown(Key key, unsigned modifiers);

    PointerEventData pointer_;
    engine::Handle<GameObject> selected_;
    bool pressed_ = false;
    bool enabled_ = true;
    float dragThreshold_ = 10;
    std::vector<std::pair<int, KeyListener>> keyListeners_;
    int lastKeyListener_ = 0;
};

} // namespace engine
