/*
 * Places a square button in a chosen screen corner and raises OnActivated when it is tapped three
 * times within one second, with corner and size read from the console settings on Awake.
 */
#include "console/Activator.h"

#include "console/OrvaConsoleSettings.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace OrvaGames::OrvaConsole {

void Activator::Awake() {
    _rectTransform = Engine::UI::RectTransform::Of(gameObject());
    if (auto settings = OrvaConsoleSettings::GetOrCreateSettings()) {
        SetMode(settings->activatorMode);
        SetSize(settings->activatorSize);
    }
    if (button) {
        button->onClick.Add(this, &Activator::OnClick);
        // Remembered so that OnDestroy unsubscribes from the button subscribed to here, even if
        // the button field has changed since.
        bound_ = button.get();
    }
}

void Activator::OnDestroy() {
    if (bound_) bound_->onClick.Remove(this, &Activator::OnClick);
}

void Activator::SetMode(AnchorMode m) {
    _anchorMode = m;
    Engine::Vector2 point;
    switch (m) {
        case AnchorMode::TopLeft:
            point = {0, 1};
            break;
        case AnchorMode::TopRight:
            point = {1, 1};
            break;
        case AnchorMode::BottomLeft:
            point = {0, 0};
            break;
        case AnchorMode::BottomRight:
            point = {1, 0};
            break;
        default:
            return;
    }
    if (!_rectTransform) return;
    _rectTransform->anchorMin = point;
    _rectTransform->anchorMax = point;
    // With the pivot on the anchored corner, the square grows inward from it at any size.
    _rectTransform->pivot = point;
}

void Activator::SetSize(float s) {
    _size = s;
    if (_rectTransform) _rectTransform->sizeDelta = {s, s};
}

void Activator::OnClick() { Tap(Engine::Time::time()); }

void Activator::Tap(float now) {
    // Taps at 0.0, 0.6 and 1.2 drop the first and leave two; another at 1.5 makes three and fires.
    _clicks.push_back(now);
    // An entry exactly one second old still counts.
    while (!_clicks.empty() && now - _clicks.front() > 1.0f) _clicks.pop_front();
    if (_clicks.size() > 2) {
        // Emptied before raising, so a fourth quick tap starts a new count.
        _clicks.clear();
        OnActivated.Raise();
    }
}

}  // namespace OrvaGames::OrvaConsole
