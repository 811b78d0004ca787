#pragma once
// The loading overlay of the boot scene: an opaque screen with the game's name, drawn above
// every other canvas. It outlives the switch to the game scene by a tenth of a second of game
// time, so the first frame of the game scene is drawn under it rather than half-built. It takes
// no pointers: a tap in those frames reaches the game's own screens.
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace Brisk {

class LoaderCanvas : public Engine::Behaviour {
public:
    static constexpr float lifetime = 0.1f;  // seconds of game time after its first frame
    // Above the game's interface (10) and its fades.
    static constexpr int sortingOrder = 1000;

    std::string title;  // the game's name; empty shows the background alone
    Engine::Color backgroundColor{0.08f, 0.1f, 0.16f, 1.0f};

    // Just before its first frame: builds the canvas, background and title on this object, and
    // keeps them for `lifetime` past the next scene load.
    void Start() override;
};

}  // namespace Brisk
