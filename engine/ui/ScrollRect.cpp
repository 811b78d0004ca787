/*
 * Moves a content rect under a viewport by drag, inertia or a normalized position. Distances are
 * measured on canvas rects and converted to the content's own units in MoveContent. LateUpdate
 * coasts when no drag is active and otherwise samples the drag's speed, so the content keeps
 * moving on release. ClampOffset corrects a proposed shift, and a last clamp after the children's
 * canvas update catches content that has since changed size or place.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
// How far an axis's content span [cmin, cmax] must move to cover the view span [vmin, vmax];
// content smaller than the view counts as view-sized, grown about its pivot.
float AxisOffset(float cmin, float cmax, float vmin, float vmax, float pivot) {
    float extra = (vmax - vmin) - (cmax - cmin);
    // The pivot decides where small content rests. With view 0 to 100, content 20 to 80 and pivot
    // 1, the span grows to -20 to 80, so the result is 20 and the content's top meets the view's.
    if (extra > 0) {
        cmin -= extra * pivot;
        cmax += extra * (1 - pivot);
    }
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0;
}
}  // namespace

Vector2 ScrollRect::contentPosition() const {
    RectTransform* c = content.get();
    return c ? c->worldRect().min() : Vector2::zero();
}

// Returns the correction to add to a shift not yet applied, not the corrected shift itself. Axes
// that do not scroll get no correction.
Vector2 ScrollRect::ClampOffset(const Vector2& shift) const {
    RectTransform* c = content.get();
    auto* self = RectTransform::Find(gameObject());
    if (!c || !self || movementType != MovementType::Clamped) return Vector2::zero();
    Rect cr = c->worldRect(), view = self->worldRect();
    Vector2 offset;
    if (horizontal)
        offset.x = AxisOffset(cr.xMin() + shift.x, cr.xMax() + shift.x, view.xMin(), view.xMax(),
                              c->pivot.x);
    if (vertical)
        offset.y = AxisOffset(cr.yMin() + shift.y, cr.yMax() + shift.y, view.yMin(), view.yMax(),
                              c->pivot.y);
    return offset;
}

void ScrollRect::MoveContent(const Vector2& shift) {
    RectTransform* c = content.get();
    if (!c || shift == Vector2::zero()) return;
    // A canvas distance of 10 under a parent scale of 2 is 5 units of anchoredPosition. A zero
    // scale has no inverse, so nothing moves.
    Vector2 scale = c->parentPlacement().scale;
    if (scale.x == 0 || scale.y == 0) return;
    c->anchoredPosition += shift / scale;
}

void ScrollRect::ReportIfMoved() {
    Vector2 now = normalizedPosition();
    if (reported_ && now == reportedPosition_) return;
    // The first call only records a starting position, so listeners hear of changes and not of the
    // initial layout.
    bool first = !reported_;
    reported_ = true;
    reportedPosition_ = now;
    if (!first) onValueChanged.Raise(now);
}

Vector2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content.get();
    auto* self = RectTransform::Find(gameObject());
    if (!c || !self) return Vector2::zero();
    Rect cr = c->worldRect(), view = self->worldRect();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = cr.size()[a] - view.size()[a];
        // 0 means the lower or left edges meet, 1 the upper or right ones. With view 0 to 100 and
        // content -50 to 250, 200 units are hidden and the result is 50 / 200 = 0.25. An axis with
        // nothing hidden reads 0.
        out[a] = hidden > 0 ? (view.min()[a] - cr.min()[a]) / hidden : 0.0f;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    RectTransform* c = content.get();
    auto* self = RectTransform::Find(gameObject());
    if (!c || !self) return;
    Rect cr = c->worldRect(), view = self->worldRect();
    Vector2 shift;
    for (int a = 0; a < 2; ++a) {
        float hidden = cr.size()[a] - view.size()[a];
        // The inverse of normalizedPosition(), solved for the distance still to move.
        if (hidden > 0) shift[a] = view.min()[a] - position[a] * hidden - cr.min()[a];
    }
    // Otherwise leftover inertia would carry the content away from the requested position.
    velocity_ = Vector2::zero();
    MoveContent(shift);
    ReportIfMoved();
}

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    if (!dragging_) {
        Vector2 shift;
        for (int a = 0; a < 2; ++a) {
            bool free = a == 0 ? horizontal : vertical;
            if (!inertia || !free) {
                velocity_[a] = 0;
                continue;
            }
            // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.25
            // halves the speed in half a second, however many frames that takes.
            velocity_[a] *= std::pow(decelerationRate, dt);
            // An exponential decay does not reach zero by itself, so speeds below one unit per
            // second are cut.
            if (Mathf::Abs(velocity_[a]) < 1.0f) velocity_[a] = 0;
            shift[a] = velocity_[a] * dt;
        }
        Vector2 offset = ClampOffset(shift);
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) velocity_[a] = 0;  // ran into an end
        MoveContent(shift + offset);
    } else if (inertia && dt > 0) {
        Vector2 speed = (contentPosition() - previousPosition_) / dt;
        // Blending smooths uneven finger movement: a 0.02 s frame takes a fifth of the new speed.
        velocity_ = Vector2::Lerp(velocity_, speed, dt * 10.0f);
    }
    previousPosition_ = contentPosition();
    ReportIfMoved();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::CanvasUpdateAfterChildren() {
    MoveContent(ClampOffset(Vector2::zero()));
    ReportIfMoved();
}

// A press catches content that is still coasting, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero(); }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    if (!content) return;
    dragging_ = true;
    // From the press, so the content stays under the finger however fast the drag began.
    pointerStart_ = eventData.pressPosition;
    contentStart_ = contentPosition();
    previousPosition_ = contentStart_;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!dragging_ || !content) return;
    // Measured from the drag's start instead of adding up deltas, so clamped or refused movement
    // does not build up an error. If the finger has moved 30 and the content 20, the shift is 10.
    Vector2 shift = contentStart_ + (eventData.position - pointerStart_) - contentPosition();
    if (!horizontal) shift.x = 0;
    if (!vertical) shift.y = 0;
    MoveContent(shift + ClampOffset(shift));
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

}  // namespace Engine::UI
