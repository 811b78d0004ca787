#pragma once
// An enemy of the demo level: walks back and forth across the way at `speed`, `patrol` units
// to each side of where it stands (along x), with its walk cycle. The player loses when it
// bumps into it (its object's name contains "Enemy").
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Brisk::Demo {

class DemoEnemy : public Engine::Behaviour {
public:
    float patrol = 3.0f;  // units to each side
    float speed = 1.5f;   // units per second
    Engine::Vector3 home;
    float side = 1.0f;  // +1 walking towards +x, -1 towards -x

    void Start() override;
    void Update() override;
};

}  // namespace Brisk::Demo
