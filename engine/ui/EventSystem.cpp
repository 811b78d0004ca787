/*
 * Turns the frame's touches and mouse state into enter, exit, press, drag and click calls on game
 * objects. AfterUpdate drives it: it refreshes the canvases, feeds the touches and then the mouse
 * into persistent Pointer records, cancels pressed records that were not reported and drops the
 * unseen ones. Order matters within a record: SetHover stores the object under the pointer, Press
 * reads it to pick the press and drag objects, Move refreshes it and may start a drag, and Release
 * compares it with the press object to decide on a click.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

EventSystem& EventSystem::Install(World& world) {
    if (EventSystem* s = world.GetSystem<EventSystem>()) return *s;
    return *world.AddSystem(std::unique_ptr<EventSystem>(new EventSystem(world)));
}

EventSystem* EventSystem::Of(World* world) {
    return world ? world->GetSystem<EventSystem>() : nullptr;
}

EventSystem* EventSystem::current() { return Of(World::currentOrNull()); }

// At 320 dpi the default 10 becomes 20 pixels; at 120 dpi the ratio 0.75 is raised to 1, so it
// stays 10.
float EventSystem::dragThresholdPixels() const {
    return dragThreshold * Mathf::Max(1.0f, Screen::dpi() / 160.0f);
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (Pointer& p : pointers_)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int id) const {
    for (const Pointer& p : pointers_)
        if (p.data.pointerId == id) return &p;
    return nullptr;
}

// Callers look the id up with Find first, so ids stay unique. The reference holds only until the
// next Add, which may reallocate the vector.
EventSystem::Pointer& EventSystem::Add(int id, const Vector2& position) {
    Pointer& p = pointers_.emplace_back();
    p.data.pointerId = id;
    p.data.position = p.data.pressPosition = position;
    p.isMouse = id == PointerEventData::kMousePointerId;
    return p;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    const Pointer* p = Find(pointerId);
    return p ? &p->data : nullptr;
}

GameObject* EventSystem::RaycastObject(const Vector2& canvasPoint) {
    CanvasSystem* canvases = CanvasSystem::Of(&world_);
    Graphic* g = canvases ? canvases->Raycast(canvasPoint) : nullptr;
    return g ? g->gameObject() : nullptr;
}

void EventSystem::RaycastAll(const Vector2& screenPixel, std::vector<GameObject*>& out) {
    CanvasSystem* canvases = CanvasSystem::Of(&world_);
    if (!canvases) return;
    static thread_local std::vector<Graphic*> hits;  // reused: no allocation once warmed up
    hits.clear();
    canvases->RaycastAll(Canvas::ScreenToCanvasPoint(screenPixel), hits);
    for (Graphic* g : hits) out.push_back(g->gameObject());
}

bool EventSystem::IsPointerOverWidget(int pointerId) {
    const Pointer* p = Find(pointerId);
    if (pointerId == PointerEventData::kMousePointerId) {
        // While the button is held, the answer stays that of the press, even if the mouse has
        // since slid on or off a widget.
        if (p && p->down) return p->overWidgetAtPress;
        if (!processMouse || !mouseSeen_) return false;
        return RaycastObject(Canvas::ScreenToCanvasPoint(Input::mousePosition())) != nullptr;
    }
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != pointerId) continue;
        // A touch that began this frame before the event system ran: what it went down on.
        bool pressSeen =
            p && p->down && !(t.phase == TouchPhase::Began && p->pressFrame != Time::frameCount());
        // A finger id can be reused: a record still down from an earlier frame says nothing about
        // a touch beginning now, so that case raycasts instead.
        if (pressSeen) return p->overWidgetAtPress;
        return RaycastObject(Canvas::ScreenToCanvasPoint(t.position)) != nullptr;
    }
    // The finger is no longer among the touches; its record, if still down, answers with what it
    // pressed on.
    return p && p->down && p->overWidgetAtPress;
}

bool EventSystem::IsPointerOverWidget() {
    for (const Touch& t : Input::touches())
        if (IsPointerOverWidget(t.fingerId)) return true;
    return Input::touchCount() == 0 && IsPointerOverWidget(PointerEventData::kMousePointerId);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Calls made from within OnDeselect or OnSelect are ignored, so handlers cannot nest selection
    // changes.
    if (selecting_ || selected_.get() == go) return;
    selecting_ = true;
    Ref<GameObject> old = selected_;
    // Stored before the handlers run, so both of them already see the new selection.
    selected_ = go;
    Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

void EventSystem::DeselectIfPressedElsewhere(GameObject* hit) {
    GameObject* selected = selected_.get();
    // A press on a child of the selected object resolves to that object and keeps the selection; a
    // press on nothing resolves to null and clears it.
    if (selected && GetEventHandler<ISelectHandler>(hit) != selected)
        SetSelectedGameObject(nullptr);
}

void EventSystem::AfterUpdate() {
    // Layout hooks run first so that this frame's raycasts hit widgets where they now stand.
    if (CanvasSystem* canvases = CanvasSystem::Of(&world_)) canvases->UpdateCanvases();
    for (Pointer& p : pointers_) {
        p.seen = false;
        // The down flag outlives the lift until here, which lets IsPointerOverWidget answer for a
        // finger lifted in the previous pass.
        if (p.released) p.released = p.down = false;
    }
    // Indices, not iterators: a new finger adds a pointer.
    const std::vector<Touch>& touches = Input::touches();
    for (std::size_t i = 0; i < touches.size(); ++i) ProcessTouch(touches[i]);
    ProcessMouse();
    // A finger that vanished without an end (the input source changed) is cancelled.
    for (Pointer& p : pointers_)
        if (!p.seen && p.data.pressed) Release(p, true);
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Vector2 position = Canvas::ScreenToCanvasPoint(touch.position);
    Pointer* p = Find(touch.fingerId);
    if (touch.phase == TouchPhase::Began) {
        if (p && p->data.pressed) Release(*p, true);  // its end was never reported
        if (!p) p = &Add(touch.fingerId, position);
        p->seen = true;
        p->released = false;
        p->data.delta = Vector2::zero();
        p->data.position = position;
        p->data.clickCount = touch.tapCount;
        SetHover(*p, RaycastObject(position));
        Press(*p);
        return;
    }
    if (!p) {
        // Down before the event system saw it: tracked for hover, but it pressed nothing.
        p = &Add(touch.fingerId, position);
        // overWidgetAtPress stays false, so IsPointerOverWidget reports false for this finger
        // until it is gone.
        p->down = true;
    }
    p->seen = true;
    if (p->released) return;
    // Moving before releasing puts the hover at the lift position, which Release tests for the
    // click.
    Move(*p, position);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Release(*p, touch.phase == TouchPhase::Canceled);
        // Must follow Release, which needs pointerEnter to find the click handler.
        SetHover(*p, nullptr);  // a lifted finger is over nothing
    }
}

void EventSystem::ProcessMouse() {
    if (!processMouse) return;
    Vector2 pixels = Input::mousePosition();
    bool pressedNow = Input::GetMouseButtonDown(0), releasedNow = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    // A mouse that never moved from the origin nor clicked is taken to be absent.
    mouseSeen_ = mouseSeen_ || pressedNow || held || releasedNow || pixels != Vector2::zero();
    if (!mouseSeen_) return;
    Pointer* p = Find(PointerEventData::kMousePointerId);
    bool mousePressed = p && p->data.pressed;
    // A mouse press already under way is followed to its end even if fingers come down; otherwise
    // the mouse only loses its hover.
    if (Input::touchCount() > 0 && !mousePressed) {
        if (p) {
            p->seen = true;
            SetHover(*p, nullptr);
        }
        return;
    }
    Vector2 position = Canvas::ScreenToCanvasPoint(pixels);
    if (!p) p = &Add(PointerEventData::kMousePointerId, position);
    p->seen = true;
    Move(*p, position);
    if (pressedNow && !p->data.pressed) {
        p->released = false;
        p->data.clickCount = 1;
        Press(*p);
    }
    // A press and release within one frame both run here, giving a full click; testing held also
    // ends a press whose button-up was not reported.
    if (p->data.pressed && (releasedNow || !held)) Release(*p, false);
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    // Held as a Ref and read again for each step, because the handlers called below may destroy
    // the object.
    Ref<GameObject> hit = d.pointerEnter;
    p.down = true;
    p.overWidgetAtPress = hit.get() != nullptr;
    p.pressFrame = Time::frameCount();
    d.pressed = true;
    d.pressPosition = d.position;
    d.delta = Vector2::zero();
    d.dragging = false;
    d.eligibleForClick = true;
    d.useDragThreshold = true;
    d.rawPointerPress = hit;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;

    // Done before the down handlers, so a widget that selects itself on press is not deselected
    // again.
    DeselectIfPressedElsewhere(hit.get());
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler in the chain, the nearest click handler becomes the press object, so it
    // can still be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit.get());
    d.pointerPress = press;
    d.pointerDrag = GetEventHandler<IDragHandler>(hit.get());
    Execute<IInitializePotentialDragHandler>(
        d.pointerDrag.get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p, const Vector2& position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    SetHover(p, RaycastObject(position));
    if (!d.pressed) return;

    // A still pointer neither begins a drag nor sends OnDrag, even when the threshold is waived.
    bool moving = d.delta.sqrMagnitude() > 0;
    if (!d.dragging && moving) {
        // Positions are in canvas units and the threshold in pixels: at scale factor 2, a move of
        // 5 units counts as 10 pixels.
        float moved = (d.position - d.pressPosition).magnitude() * Canvas::scaleFactor();
        bool withoutThreshold = d.pointerDrag && !d.useDragThreshold;
        if (moved >= dragThresholdPixels() || withoutThreshold) {
            d.dragging = true;
            // The click is lost even when no object takes the drag.
            d.eligibleForClick = false;
            // The press object lets go unless it is the one being dragged (a slider).
            GameObject* press = d.pointerPress.get();
            if (press && press != d.pointerDrag.get()) {
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                // Cleared so that Release does not send a second OnPointerUp.
                d.pointerPress = nullptr;
            }
            Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        }
    }
    // The move that begins the drag also delivers the first OnDrag, right after OnBeginDrag.
    if (d.dragging && moving)
        Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

// Up and EndDrag are sent even when canceled, so widgets can leave their pressed or dragging
// state; only the click is withheld.
void EventSystem::Release(Pointer& p, bool canceled) {
    PointerEventData& d = p.data;
    if (d.pressed) {
        Ref<GameObject> press = d.pointerPress;
        Execute<IPointerUpHandler>(press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(d.pointerEnter.get());
        if (!canceled && d.eligibleForClick && press && press.get() == clickHandler)
            Execute<IPointerClickHandler>(clickHandler,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            Execute<IEndDragHandler>(d.pointerDrag.get(),
                                     [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Reset after the handlers, which still see the press data. The down flag is left for
    // AfterUpdate to clear.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    p.released = true;
}

// Moving from a label in button A to button B, both in one panel, gives the chain label, A, B with
// exits = 2: label and A get Exit, B gets Enter, and the panel hears nothing.
void EventSystem::SetHover(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    GameObject* old = d.pointerEnter.get();
    if (old == hit) return;
    // Objects above both keep the pointer: only the parts of the chains below them change.
    const Transform* common = nullptr;
    if (old && hit)
        for (const Transform* t = old->transform(); t && !common; t = t->parent())
            if (hit->transform()->IsChildOf(t)) common = t;
    chain_.clear();
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        chain_.emplace_back(t->gameObject());
    std::size_t exits = chain_.size();
    for (Transform* t = hit ? hit->transform() : nullptr; t && t != common; t = t->parent())
        chain_.emplace_back(t->gameObject());

    // Set before any handler runs, so handlers see the new object under the pointer.
    d.pointerEnter = hit;
    // Handlers may enter and exit further pointers: walk a copy of the chains.
    std::vector<Ref<GameObject>> chain;
    chain.swap(chain_);
    for (std::size_t i = 0; i < exits; ++i)
        Execute<IPointerExitHandler>(chain[i].get(),
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // The entered part was gathered innermost first, so walking it backwards reaches parents
    // before children.
    for (std::size_t i = chain.size(); i-- > exits;)
        Execute<IPointerEnterHandler>(chain[i].get(),
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    chain.clear();
    // Skipped if a nested call has already left its own buffer in chain_.
    if (chain_.empty()) chain_.swap(chain);  // keep the buffer for next time
}

}  // namespace Engine::UI
