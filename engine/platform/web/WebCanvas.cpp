#include "engine/platform/web/WebCanvas.h"

#include <cmath>

#include "engine/platform/Screen.h"

namespace Engine {

namespace {
// CSS defines its pixel as 1/96 inch; the device pixel ratio scales that to the screen's.
constexpr float kCssDpi = 96.0f;
}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string* error) {
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->Sync();

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = true;  // the ground shadow is stencilled
    attrs.antialias = false;
    // Screenshots and tests read the frame back after it is shown.
    attrs.preserveDrawingBuffer = true;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    canvas->context_ = emscripten_webgl_create_context(selector.c_str(), &attrs);
    if (canvas->context_ <= 0) {
        if (error) *error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(canvas->context_);
    return canvas;
}

WebCanvas::~WebCanvas() {
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Sync() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(selector_.c_str(), &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    cssW_ = w;
    cssH_ = h;
    ratio_ = ratio > 0 ? ratio : 1;
    if (pw == drawableW_ && ph == drawableH_) return false;
    drawableW_ = pw;
    drawableH_ = ph;
    emscripten_set_canvas_element_size(selector_.c_str(), pw, ph);
    Screen::SetResolution(pw, ph);
    Screen::SetDpi(kCssDpi * static_cast<float>(ratio_));
    return true;
}

}  // namespace Engine
