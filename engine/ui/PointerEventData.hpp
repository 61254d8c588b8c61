#pragma once

#include "engine/core/Handle.hpp"
#include "engine/ui/Vector2.hpp"

namespace engine {

class GameObject;
class Graphic;

/// What the event system knows about the pointer when it sends an event. Positions are
/// screen points (pixels, origin top left, y down) as the input gives them; convert with
/// RectTransform::ScreenPointToLocal.
class PointerEventData
{
public:
    /// Where the pointer is now, and where it went down.
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the previous pointer event (screen points).
    Vector2 delta;

    /// The top-most raycast-target graphic under the pointer, if any.
    [[nodiscard]] Graphic* hitGraphic() const { return hitGraphic_.Get(); }
    [[nodiscard]] GameObject* hitObject() const { return hitObject_.Get(); }
    /// The object the pointer is over (the one that got enter).
    [[nodiscard]] GameObject* pointerEnter() const { return pointerEnter_.Get(); }
    /// The object that handled the press (it gets up, and click when released over it).
    [[nodiscard]] GameObject* pointerPress() const { return pointerPress_.Get(); }
    /// The object that was hit when the pointer went down, handler or not.
    [[nodiscard]] GameObject* rawPointerPress() const { return rawPointerPress_.Get(); }
    /// The object receiving drag events for this press.
    [[nodiscard]] GameObject* pointerDrag() const { return pointerDrag_.Get(); }

    [[nodiscard]] bool dragging() const { return dragging_; }
    /// Released over the pressed object and no drag took the press away.
    [[nodiscard]] bool eligibleForClick() const { return eligibleForClick_; }
    /// Clicks in a row on the same object (a double tap gives 2).
    [[nodiscard]] int clickCount() const { return clickCount_; }

    /// A handler marks the event as used; the system does not look at it further.
    void Use() { used_ = true; }
    [[nodiscard]] bool used() const { return used_; }

private:
    friend class EventSystem;
    Handle<Graphic> hitGraphic_;
    Handle<GameObject> hitObject_;
    Handle<GameObject> pointerEnter_;
    Handle<GameObject> pointerPress_;
    Handle<GameObject> rawPointerPress_;
    Handle<GameObject> pointerDrag_;
    Handle<GameObject> lastClicked_;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    int clickCount_ = 0;
    double lastClickTime_ = -1;
    bool used_ = false;
};

} // namespace engine
