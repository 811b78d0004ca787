#pragma once
// Touch and mouse input from the browser's events on the canvas, as a TouchSource. The
// translation into the touch list (positions, finger ids, cancelling) is WebTouchTranslator;
// this class listens to the page and feeds it.
//
// Touch handlers consume their events, so the browser neither scrolls or zooms the page nor
// sends the compatibility mouse events made from a touch: one contact never shows twice. The
// page going hidden or losing focus cancels the fingers and releases the mouse buttons.
#include <memory>
#include <vector>

#include "engine/platform/TouchSource.h"
#include "engine/platform/web/portable/WebTouchTranslator.h"

namespace Engine {

class WebCanvas;

class WebInput : public TouchSource {
public:
    // Listens on the canvas until destroyed; the canvas must outlive the source.
    explicit WebInput(const WebCanvas& canvas);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) override;

private:
    void CancelAll() { translator_.CancelAll(); }

    const WebCanvas& canvas_;
    WebTouchTranslator translator_;
};

}  // namespace Engine
