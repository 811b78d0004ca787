#pragma once
// An on-screen stick for thumb steering: the widget's own rect is the base, `handle` (a child
// anchored at the base's centre) is the knob. A press on the base takes the knob to the
// finger, dragging moves it with the finger but never past the base's radius, and lifting the
// finger (or hiding the stick) returns it to the centre. One finger drives a stick at a time,
// so two sticks side by side take one thumb each.
//
// Horizontal() and Vertical() say where the knob is, -1..1 each (right and up positive, 0 at
// rest; together they never reach beyond the unit circle). Inside deadZone (a fraction of the
// radius) both read 0, so a resting thumb does not creep.
//
//   auto* base = RectTransform::Create("Stick", panel);
//   base->gameObject()->AddComponent<Image>()->sprite = ...;
//   auto* stick = base->gameObject()->AddComponent<Joystick>();
//   stick->handle = knob;  // knob->PlaceAt({0.5f, 0.5f}, {0, 0}, {120, 120})
#include "engine/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace Engine::UI {

class RectTransform;

class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> handle;
    // How far the knob travels, as a fraction of the base's radius (1: to the rim).
    float handleRange = 1.0f;
    // Below this fraction of the radius the stick reads as centred.
    float deadZone = 0.0f;

    float Horizontal() const { return Output().x; }
    float Vertical() const { return Output().y; }
    Vector2 Direction() const { return Output(); }
    // A finger is on the stick.
    bool isHeld() const { return pointerId_ != kNoPointer; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    static constexpr int kNoPointer = -1000;

    Vector2 Output() const;
    void Follow(const Vector2& position);
    void Release();
    void PlaceHandle();

    Vector2 input_;  // knob offset over the radius, within the unit circle
    int pointerId_ = kNoPointer;
};

}  // namespace Engine::UI
