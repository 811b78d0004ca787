/*
 * Turns the screen's safe area into the lower and upper offsets of this object's rect. Awake must
 * find the rect first, since Refresh does nothing without it.
 */
#include "console/SafeAreaFitter.h"

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace OrvaGames::OrvaConsole {

void SafeAreaFitter::Awake() {
    _rectTransform = Engine::UI::RectTransform::Of(gameObject());
    Refresh();
}

void SafeAreaFitter::Start() { Refresh(); }

void SafeAreaFitter::Update() {
    const int orientation = static_cast<int>(Engine::Screen::orientation()) + 1;
    // The first Update only records the orientation; later ones refresh when it differs.
    if (orientation != _deviceOrientation && _deviceOrientation != 0) Refresh();
    _deviceOrientation = orientation;
}

void SafeAreaFitter::Refresh() {
    if (!_rectTransform) return;
    // Screen pixels per canvas unit.
    const float s = Engine::UI::Canvas::scaleFactor();
    if (!(s > 0)) return;
    const Engine::Rect safe = Engine::Screen::safeArea();
    const float bottom = safe.y;
    // A height of 1920 with a safe height of 1840 at y 40 leaves 40 on top; at scale 2 the offsets
    // become 20 and -20.
    const float top = static_cast<float>(Engine::Screen::height()) - safe.height - safe.y;
    _rectTransform->SetOffsetMin({_rectTransform->offsetMin().x, bottom / s});
    _rectTransform->SetOffsetMax({_rectTransform->offsetMax().x, -top / s});
}

}  // namespace OrvaGames::OrvaConsole
