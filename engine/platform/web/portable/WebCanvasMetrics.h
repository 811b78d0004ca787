#pragma once
// The arithmetic of the page's canvas, kept free of the browser so the desktop tests run it:
// from the canvas's CSS size, the device pixel ratio and the safe-area insets to the drawing
// buffer's size, Screen's density and safe area, and the mapping of event positions.
//
// Values come from the page and are not trusted: a ratio that is zero, negative or not a
// number counts as 1, negative or non-finite sizes and insets as 0, and insets that would
// leave nothing of the screen are ignored (the whole canvas is safe), as Screen does.
#include "engine/Vector2.h"
#include "engine/render/Rect.h"

namespace Engine {

// The page's env(safe-area-inset-*) in CSS pixels: what notches, rounded corners and home bars
// cover at each edge of the viewport (and so of the full-page canvas).
struct WebInsets {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const WebInsets&) const = default;
};

class WebCanvasMetrics {
public:
    // CSS defines its pixel as 1/96 inch; the device pixel ratio scales that to the screen's.
    static constexpr float kCssDpi = 96.0f;

    // The canvas laid out at cssWidth x cssHeight CSS pixels on a screen of `ratio` device
    // pixels per CSS pixel (window.devicePixelRatio: 2 or 3 on phones, fractional on many).
    static WebCanvasMetrics Compute(double cssWidth, double cssHeight, double ratio,
                                    const WebInsets& insets = {});

    // Drawing-buffer size in device pixels (at least 1 x 1): the CSS size times the ratio,
    // rounded to whole pixels.
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    double cssWidth() const { return cssW_; }
    double cssHeight() const { return cssH_; }
    // The device pixel ratio, as applied.
    double pixelRatio() const { return ratio_; }
    float dpi() const { return kCssDpi * static_cast<float>(ratio_); }
    // In drawing-buffer pixels, origin bottom-left, like Screen::safeArea.
    const Rect& safeArea() const { return safe_; }

    // An event's position in CSS pixels from the canvas's top-left corner, in drawing-buffer
    // pixels from its bottom-left. Scaled by the buffer's own size over the CSS size, so the
    // far edges of the canvas land on the far edges of the buffer even where rounding made
    // the buffer a fraction of a pixel off the ratio.
    Vector2 ToPixels(double cssX, double cssY) const;

    bool operator==(const WebCanvasMetrics&) const = default;

private:
    int drawableW_ = 1;
    int drawableH_ = 1;
    double cssW_ = 0;
    double cssH_ = 0;
    double ratio_ = 1;
    double scaleX_ = 1;
    double scaleY_ = 1;
    Rect safe_{0, 0, 1, 1};
};

}  // namespace Engine
