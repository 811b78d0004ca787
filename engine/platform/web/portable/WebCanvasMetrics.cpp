/*
 * Compute cleans the page's numbers, sizes the buffer, then takes each axis's scale from that
 * rounded size; the safe area and ToPixels share those scales, so they agree with the buffer.
 */
#include "engine/platform/web/portable/WebCanvasMetrics.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

double NonNegative(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// Far beyond any screen; keeps a bogus size from asking for a gigantic drawing buffer (the
// browser would refuse it and lose the context).
constexpr double kMaxPixels = 16384;

int Pixels(double css, double ratio) {
    // The clamp precedes the cast, so an overflowing product becomes 16384 and a zero size 1.
    return static_cast<int>(std::clamp(std::round(css * ratio), 1.0, kMaxPixels));
}

}  // namespace

WebCanvasMetrics WebCanvasMetrics::Compute(double cssWidth, double cssHeight, double ratio,
                                           const WebInsets& insets) {
    WebCanvasMetrics m;
    m.ratio_ = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
    m.cssW_ = NonNegative(cssWidth);
    m.cssH_ = NonNegative(cssHeight);
    m.drawableW_ = Pixels(m.cssW_, m.ratio_);
    m.drawableH_ = Pixels(m.cssH_, m.ratio_);
    // 333 CSS pixels at ratio 1.5 round to 500, giving a scale of 500/333, not 1.5; a zero width
    // would divide by zero, so it takes the ratio.
    m.scaleX_ = m.cssW_ > 0 ? m.drawableW_ / m.cssW_ : m.ratio_;
    m.scaleY_ = m.cssH_ > 0 ? m.drawableH_ / m.cssH_ : m.ratio_;

    const float w = static_cast<float>(m.drawableW_), h = static_cast<float>(m.drawableH_);
    const auto inset = [](double css, double scale) {
        return static_cast<float>(std::round(NonNegative(css) * scale));
    };
    const float left = inset(insets.left, m.scaleX_), right = inset(insets.right, m.scaleX_);
    const float top = inset(insets.top, m.scaleY_), bottom = inset(insets.bottom, m.scaleY_);
    // The origin is bottom-left, so the bottom inset becomes y.
    const Rect safe(left, bottom, w - left - right, h - bottom - top);
    m.safe_ = safe.width > 0 && safe.height > 0 ? safe : Rect(0, 0, w, h);
    return m;
}

Vector2 WebCanvasMetrics::ToPixels(double cssX, double cssY) const {
    // Positions outside the canvas are not clamped.
    return {static_cast<float>(cssX * scaleX_), static_cast<float>(drawableH_ - cssY * scaleY_)};
}

}  // namespace Engine
