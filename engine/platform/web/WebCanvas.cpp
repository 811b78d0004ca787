#include "engine/platform/web/WebCanvas.h"

#include <emscripten.h>

#include "engine/platform/Screen.h"

namespace Engine {

namespace {

// The viewport's safe-area insets in CSS pixels (left, top, right, bottom). CSS alone can read
// env(safe-area-inset-*), so an invisible probe is padded by them and its computed padding is
// read back; the values are cached and read again only after the viewport changed (a resize
// or a rotation, which is when a browser changes them).
// clang-format off
EM_JS(void, brisk_safe_area_insets, (double* out), {
    var v = Module.briskViewport;
    if (!v) {
        v = Module.briskViewport = { probe: null, insets: [0, 0, 0, 0], dirty: true };
        var mark = function() { v.dirty = true; };
        window.addEventListener("resize", mark);
        window.addEventListener("orientationchange", mark);
        if (window.visualViewport) window.visualViewport.addEventListener("resize", mark);
    }
    if (v.dirty && document.body) {
        v.dirty = false;
        if (!v.probe) {
            v.probe = document.createElement("div");
            v.probe.setAttribute("aria-hidden", "true");
            v.probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;" +
                "visibility:hidden;pointer-events:none;" +
                "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
                "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px);";
            document.body.appendChild(v.probe);
        }
        var s = window.getComputedStyle(v.probe);
        v.insets = [parseFloat(s.paddingLeft) || 0, parseFloat(s.paddingTop) || 0,
                    parseFloat(s.paddingRight) || 0, parseFloat(s.paddingBottom) || 0];
    }
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = v.insets[i];
});

// What the game made of the page, for the page's own scripts and the browser test:
// [drawable width, height, safe x, y, width, height] in pixels, origin bottom-left.
EM_JS(void, brisk_publish_screen, (int w, int h, float x, float y, float sw, float sh), {
    Module.briskScreen = [w, h, x, y, sw, sh];
});
// clang-format on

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
    // Screenshots and tests read the frame back after it is shown; a skipped animation frame
    // (a target below the display's rate) keeps showing the last one.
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
    double in[4] = {0, 0, 0, 0};
    brisk_safe_area_insets(in);
    const WebCanvasMetrics next = WebCanvasMetrics::Compute(
        w, h, emscripten_get_device_pixel_ratio(), WebInsets{in[0], in[1], in[2], in[3]});
    if (synced_ && next == metrics_) return false;
    const bool resized = !synced_ || next.drawableWidth() != metrics_.drawableWidth() ||
                         next.drawableHeight() != metrics_.drawableHeight();
    synced_ = true;
    metrics_ = next;
    // Setting the canvas's size clears it, so only when the size really changed.
    if (resized)
        emscripten_set_canvas_element_size(selector_.c_str(), metrics_.drawableWidth(),
                                           metrics_.drawableHeight());
    Screen::SetResolution(metrics_.drawableWidth(), metrics_.drawableHeight());
    Screen::SetDpi(metrics_.dpi());
    Screen::SetSafeArea(metrics_.safeArea());
    const Rect& safe = Screen::safeArea();
    brisk_publish_screen(Screen::width(), Screen::height(), safe.x, safe.y, safe.width,
                         safe.height);
    return true;
}

}  // namespace Engine
