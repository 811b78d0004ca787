#pragma once
// Makes a stretched object's texture repeat with its size instead of stretching: when created,
// the main-texture tiling of its mesh renderer's own material becomes the object's local
// scale (x, y), so a box scaled (4, 2, 1) shows the texture 4 x 2 times. It then disables
// itself; later scale changes are not followed.
#include "engine/Component.h"

namespace Brisk {

class AutoTilingTexture : public Engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace Brisk
