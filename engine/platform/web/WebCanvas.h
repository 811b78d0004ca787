#pragma once
// The page's canvas and its WebGL 2 context: the game's window in a browser.
//
// The drawing buffer follows the canvas's CSS size times the device pixel ratio, so a phone's
// screen is drawn at its real resolution; Screen's resolution and dpi follow it. The page lays
// the canvas out (full screen); Sync() picks up a rotation or resize once per frame.
#include <emscripten/html5.h>

#include <memory>
#include <string>

namespace Engine {

class WebCanvas {
public:
    // `selector` names the canvas element ("#canvas"). Null with the reason in *error when the
    // browser gives no WebGL 2 context.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string* error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Re-reads the canvas's size; true when the drawing buffer changed.
    bool Sync();

    const std::string& selector() const { return selector_; }
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    double cssWidth() const { return cssW_; }
    double cssHeight() const { return cssH_; }
    // Drawing-buffer pixels per CSS pixel (the device pixel ratio, as applied).
    double pixelRatio() const { return ratio_; }

private:
    WebCanvas() = default;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int drawableW_ = 0;
    int drawableH_ = 0;
    double cssW_ = 0;
    double cssH_ = 0;
    double ratio_ = 1;
};

}  // namespace Engine
