#pragma once
// The pointer and selection events a component can take, one interface each. The event system
// finds handlers on the object under the pointer or, failing that, on its nearest parent that
// has one (the event "bubbles" up); every enabled component of that object that implements the
// interface gets the call. Enter and Exit instead reach every object the pointer comes over or
// leaves: the widget hit and its parents, outermost first for Enter, innermost first for Exit.
//
// Order for a tap: Enter, Down, Up, Click, Exit (touches leave when lifted). For a drag: Enter,
// Down, InitializePotentialDrag, then past the threshold Up (when the press and drag objects
// differ) and BeginDrag, Drag each frame the pointer moves, then Up and EndDrag at release.
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Sent to the drag object at the press, before any drag; may clear useDragThreshold.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// The object that implements this is the one a press picks for dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// Selection (keyboard focus): the event system's selected object changes.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace Engine::UI
