/*
 * Converts the screen's safe area to canvas units and expresses it as anchor fractions of the
 * parent's layout rect.
 */
#include "engine/ui/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void SafeArea::Awake() { RectTransform::Of(gameObject()); }

void SafeArea::Apply() {
    RectTransform* rt = RectTransform::Of(gameObject());
    Rect parent = rt->parentPlacement().layout;
    // An empty parent would make the fractions below divide by zero, so the old anchors stay.
    if (parent.width <= 0 || parent.height <= 0) return;
    Rect safe = Screen::safeArea();
    Vector2 lo = Canvas::ScreenToCanvasPoint(safe.min());
    Vector2 hi = Canvas::ScreenToCanvasPoint(safe.max());
    // In a parent 1920 high starting at 0, a safe bottom at 96 gives an anchor of 0.05.
    rt->SetAnchors((lo - parent.min()) / parent.size(), (hi - parent.min()) / parent.size());
    rt->anchoredPosition = Vector2::zero();
    rt->sizeDelta = Vector2::zero();
}

}  // namespace Engine::UI
