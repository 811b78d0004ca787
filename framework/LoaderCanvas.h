#pragma once
// The loading overlay of the boot scene. It outlives the switch to the game scene by a tenth
// of a second of game time, so the first frame of the game scene is drawn under it rather
// than half-built.
#include "engine/Component.h"

namespace Brisk {

class LoaderCanvas : public Engine::Behaviour {
public:
    static constexpr float lifetime = 0.1f;  // seconds of game time after its first frame

    void Start() override;
};

}  // namespace Brisk
