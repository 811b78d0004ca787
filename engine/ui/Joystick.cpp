/*
 * Turns one pointer's position into a stick vector and places the knob from it. A press claims the
 * stick by storing its pointer id, drags and releases from other pointers are ignored, and release
 * or disabling clears the id and recentres.
 */
#include "engine/ui/Joystick.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Vector2 Joystick::Output() const {
    // The dead zone cuts without rescaling: with 0.2, the reading goes from 0 straight to just
    // above 0.2.
    if (input_.magnitude() <= deadZone) return Vector2::zero();
    return input_;
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The knob answers the first move, not only after the drag threshold.
    eventData.useDragThreshold = false;
}

void Joystick::OnPointerDown(const PointerEventData& eventData) {
    // A second finger cannot take over a stick that is already held.
    if (isHeld() || !CanvasGroup::AllowsInteraction(gameObject())) return;
    pointerId_ = eventData.pointerId;
    Follow(eventData.position);
}

void Joystick::OnDrag(const PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) Follow(eventData.position);
}

void Joystick::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) Release();
}

void Joystick::OnDisable() { Release(); }

void Joystick::Follow(const Vector2& position) {
    RectTransform* base = RectTransform::Find(gameObject());
    if (!base) return;
    const Rect rect = base->worldRect();
    const float radius = Mathf::Min(rect.width, rect.height) * 0.5f;
    if (radius <= 0) return;
    // Both the finger and this rect are in canvas units, scales included. With a radius of 100, a
    // finger 150 to the right gives 1.5, clamped to 1; the direction is kept.
    input_ = Vector2::ClampMagnitude((position - rect.center()) / radius, 1.0f);
    PlaceHandle();
}

void Joystick::Release() {
    pointerId_ = kNoPointer;
    input_ = Vector2::zero();
    PlaceHandle();
}

void Joystick::PlaceHandle() {
    RectTransform* knob = handle.get();
    RectTransform* base = RectTransform::Find(gameObject());
    if (!knob || !base) return;
    // Layout units: the knob moves inside the base's own, unscaled rect.
    const Vector2 size = base->size();
    knob->anchoredPosition = input_ * (Mathf::Min(size.x, size.y) * 0.5f * handleRange);
}

}  // namespace Engine::UI
