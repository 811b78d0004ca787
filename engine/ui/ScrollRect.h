#pragma once
// A view onto content larger than itself: the ScrollRect's own rect is the viewport, which
// clips its children; `content` (a child RectTransform) is dragged within it, horizontally
// and/or vertically. Clamped movement keeps the content covering the viewport (content
// smaller than the viewport rests where its pivot puts it: a top pivot keeps a short list at
// the top). With inertia the content glides on after a flick, slowing by decelerationRate
// per second (0.135 keeps 13.5 % of the speed after one second).
//
// Drags start after the event system's threshold, so taps on buttons in the list still click.
// It runs on unscaled time, so it scrolls in a paused game.
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine::UI {

class RectTransform;

class ScrollRect : public Behaviour,
                   public ICanvasElement,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Raised with normalizedPosition whenever the content moves.
    Event<Vector2> onValueChanged;

    // Content speed in canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool isDragging() const { return dragging_; }

    // 0..1 per axis: 0 shows the content's left / bottom end, 1 its right / top end (0 on an
    // axis where the content is no larger than the viewport).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({normalizedPosition().x, y});
    }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    bool ClipsChildren() const override { return true; }
    void CanvasUpdateAfterChildren() override;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

private:
    // How far (canvas units) the content must move to be back within the viewport.
    Vector2 ClampOffset(const Vector2& contentShift) const;
    // Moves the content so it is shifted `shift` canvas units from where it is.
    void MoveContent(const Vector2& shift);
    Vector2 contentPosition() const;  // content's canvas position, for speed
    void ReportIfMoved();

    bool dragging_ = false;
    Vector2 pointerStart_;  // canvas units, where the dragging press began
    Vector2 contentStart_;  // content's canvas position then
    Vector2 velocity_;
    Vector2 previousPosition_;  // content's canvas position last frame
    Vector2 reportedPosition_;
    bool reported_ = false;
};

}  // namespace Engine::UI
