/*
 * Sorts a pointer gesture into typing, changing the value or scrolling. A press switches typing
 * off and clears the last receiver; once OnDrag has set scrolling_, the rest of the gesture goes
 * there until OnEndDrag lets go.
 */
#include "console/ValueSlider.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace OrvaGames::OrvaConsole {

void ValueSlider::Awake() {
    inputField = gameObject()->GetComponent<Engine::UI::InputField>();
    SetFieldEnabled(false);
}

void ValueSlider::SetFieldEnabled(bool on) {
    if (inputField) inputField->SetEnabled(on);
}

void ValueSlider::OnPointerDown(const Engine::UI::PointerEventData&) {
    SetFieldEnabled(false);
    pointedDownTime = Engine::Time::time();
    scrolling_ = nullptr;
}

void ValueSlider::OnPointerUp(const Engine::UI::PointerEventData& e) {
    // A press at 10.0 s released at 10.3 s enables the field; released at 10.5 s it does not.
    if (Engine::Time::time() - pointedDownTime < 0.5f && !e.dragging) SetFieldEnabled(true);
}

void ValueSlider::OnBeginDrag(const Engine::UI::PointerEventData&) {}

void ValueSlider::OnDrag(const Engine::UI::PointerEventData& e) {
    if (scrolling_) {
        scrolling_->OnDrag(e);
        return;
    }
    const Engine::Vector2 d = e.delta;
    // The movement of one event counts, not the total: (3, 12) is about 12.4 long and scrolls,
    // while (3, 8) is about 8.5 and raises 1.5 at the default sensibility.
    if (std::abs(d.y) > std::abs(d.x) && d.magnitude() > 10.0f) {
        Engine::Transform* parent = transform()->parent();
        if (auto* scroll =
                parent ? parent->gameObject()->GetComponentInParent<Engine::UI::ScrollRect>()
                       : nullptr) {
            scrolling_ = scroll;
            // The gesture's own begin event ended in the empty OnBeginDrag above, so the scroll
            // view gets one here before its first drag.
            scroll->OnBeginDrag(e);
            scroll->OnDrag(e);
        }
        return;
    }
    SetFieldEnabled(false);
    onDragged.Raise(sensibility * d.x);
}

void ValueSlider::OnEndDrag(const Engine::UI::PointerEventData& e) {
    if (scrolling_) scrolling_->OnEndDrag(e);
    scrolling_ = nullptr;
}

}  // namespace OrvaGames::OrvaConsole
