#pragma once

#include "engine/core/Input.hpp"

#include <string_view>

namespace engine {

class PointerEventData;

// The event system's handler interfaces. A component implements the ones it wants;
// pointer events go to the nearest object, from the hit object up its parents, that has
// a handler for that event, and then to every enabled handler on that object.

/// Virtual destructors only: handlers are components, destroyed as components.
class IEventHandler
{
public:
    virtual ~IEventHandler() = default;
};

class IPointerEnterHandler : public virtual IEventHandler
{
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler : public virtual IEventHandler
{
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler : public virtual IEventHandler
{
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler : public virtual IEventHandler
{
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

/// Down and up on the same object, with no drag taking the press away in between.
class IPointerClickHandler : public virtual IEventHandler
{
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

/// The pointer moved past the drag threshold while pressed.
class IBeginDragHandler : public virtual IEventHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Every pointer move of a drag; keeps going to the same object when the pointer leaves it.
class IDragHandler : public virtual IEventHandler
{
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventHandler
{
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

/// The object became the event system's selected object (keyboard focus).
class ISelectHandler : public virtual IEventHandler
{
public:
    virtual void OnSelect() = 0;
};

class IDeselectHandler : public virtual IEventHandler
{
public:
    virtual void OnDeselect() = 0;
};

/// Keyboard input for the selected object (an input field being edited).
class IKeyboardHandler : public virtual IEventHandler
{
public:
    /// UTF-8 text typed this frame.
    virtual void OnTextInput(std::string_view text) = 0;
    virtual void OnKeyDown(Key key, unsigned modifiers) = 0;
};

} // namespace engine
