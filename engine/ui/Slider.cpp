/*
 * Maps a pointer position along the track to a value and places the fill and handle by their
 * anchors. Presses and drags go through FollowPointer to SetNormalizedValue and end in Set, which
 * clamps, moves the visuals and raises the event. CanvasUpdate repeats the clamping and placing,
 * so edits to public fields such as the limits or direction show up too.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
RectTransform* ParentRect(const RectTransform* rt) {
    Transform* p = rt ? rt->transform()->parent() : nullptr;
    return p ? RectTransform::Find(p->gameObject()) : nullptr;
}
}  // namespace

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamped(float v) const {
    // The limits may be given in descending order: minValue 10 and maxValue 0 still clamp to
    // 0..10.
    float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? Mathf::Round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the value counts as the start of the track.
    return Mathf::Approximately(minValue, maxValue)
               ? 0.0f
               : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::Set(float v, bool notify) {
    v = Clamped(v);
    // Compared after clamping and rounding, so dragging within one whole-number step raises
    // nothing.
    if (v == value_) return;
    value_ = v;
    // Moved before the event, so handlers find the fill and handle already in place.
    UpdateVisuals();
    if (notify) onValueChanged.Raise(value_);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // Only the slider's axis is narrowed; the other keeps 0..1. At t = 0.3 the fill spans
        // 0..0.3, or 0.7..1 when reversed.
        if (reversed())
            lo[a] = 1 - t;
        else
            hi[a] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        lo[a] = hi[a] = reversed() ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::CanvasUpdate() {
    Selectable::CanvasUpdate();
    // Assigned directly, so unlike Refresh this raises no event.
    value_ = Clamped(value_);  // the limits may have been changed since
    UpdateVisuals();
}

Rect Slider::TrackRect() const {
    // The handle's anchors are fractions of its parent, so measuring the pointer against that same
    // rect keeps the two in step.
    if (RectTransform* p = ParentRect(handleRect.get())) return p->worldRect();
    if (RectTransform* p = ParentRect(fillRect.get())) return p->worldRect();
    if (auto* rt = RectTransform::Find(gameObject())) return rt->worldRect();
    return Rect();
}

void Slider::FollowPointer(const Vector2& position) {
    Rect track = TrackRect();
    int a = axis();
    float length = track.size()[a];
    if (length <= 0) return;
    // With a track starting at 100 and 200 long, a pointer at 160 grabbed 10 past the handle's
    // centre gives (160 - 10 - 100) / 200 = 0.25, or 0.75 when reversed.
    float t = Mathf::Clamp01((position[a] - grabOffset_[a] - track.min()[a]) / length);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    // Reset first, or a press on the bare track would reuse the last handle grab.
    grabOffset_ = Vector2::zero();
    if (RectTransform* handle = handleRect.get()) {
        Rect r = handle->worldRect();
        if (r.Contains(eventData.position)) grabOffset_ = eventData.position - r.center();
    }
    FollowPointer(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) FollowPointer(eventData.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

}  // namespace Engine::UI
