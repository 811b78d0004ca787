#pragma once
// A value between minValue and maxValue picked by dragging along a track. The track is the
// handle's parent rect (else the fill's parent, else the slider's own rect); pressing on it
// jumps the value there, pressing on the handle keeps the grab point under the finger, and the
// value follows the finger from its first move (no drag threshold). fillRect is stretched from
// the start of the track to the value, handleRect stands at the value.
//
// wholeNumbers rounds the value to integers. onValueChanged is raised with the new value
// whenever it changes, by dragging or by SetValue.
#include "engine/Event.h"
#include "engine/render/Rect.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Where the value lies between minValue and maxValue, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }
    // The value limits changed: re-clamp (and round) the value.
    void Refresh() { Set(value_, true); }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void CanvasUpdate() override;

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void FollowPointer(const Vector2& position);
    Rect TrackRect() const;
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;
    Vector2 grabOffset_;  // pointer minus handle centre at the press (canvas units)
};

}  // namespace Engine::UI
