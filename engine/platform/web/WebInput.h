#pragma once
// Touch and mouse input from the browser's events on the canvas, as a TouchSource.
//
// Positions: the events' CSS pixels relative to the canvas, times the canvas's pixel ratio,
// y flipped so the origin is at the bottom-left. Each finger gets the lowest small id not in
// use (the browser's identifiers grow without bound). The mouse's left button also acts as a
// finger, as on the desktop. Touch handlers consume their events, so the browser neither
// scrolls or zooms the page nor sends the compatibility mouse events made from a touch: one
// contact never shows twice. A cancelled touch, or the page going hidden or losing focus,
// cancels the fingers and releases the mouse buttons, since their lifts would never arrive.
#include <memory>
#include <vector>

#include "engine/platform/TouchSource.h"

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

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace Engine
