#pragma once
// The page's canvas and its WebGL 2 context: the game's window in a browser.
//
// The drawing buffer follows the canvas's CSS size times the device pixel ratio, so a phone's
// screen is drawn at its real resolution; Screen's resolution, dpi and safe area follow it
// (the safe area from the page's env(safe-area-inset-*), as notches and home bars leave it
// with viewport-fit=cover). The page lays the canvas out (full screen); Sync() picks up a
// rotation or resize once per drawn frame. The arithmetic is WebCanvasMetrics.
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/platform/web/portable/WebCanvasMetrics.h"

namespace Engine {

class WebCanvas {
public:
    // `selector` names the canvas element ("#canvas"). Null with the reason in *error when the
    // browser gives no WebGL 2 context.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string* error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Re-reads the canvas's size, the pixel ratio and the safe area and hands changes to
    // Screen; true when any of them changed.
    bool Sync();

    const std::string& selector() const { return selector_; }
    // Updated in place by Sync, so a reference stays current.
    const WebCanvasMetrics& metrics() const { return metrics_; }
    int drawableWidth() const { return metrics_.drawableWidth(); }
    int drawableHeight() const { return metrics_.drawableHeight(); }
    double pixelRatio() const { return metrics_.pixelRatio(); }

private:
    WebCanvas() = default;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    WebCanvasMetrics metrics_;
    bool synced_ = false;
};

}  // namespace Engine
