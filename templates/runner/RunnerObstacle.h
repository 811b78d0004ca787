#pragma once
// A block on the runner's track (a trigger): a runner that runs into it is defeated, unless an
// invisibility period is running; when that runner is the player, the game is lost.
#include "engine/Component.h"

namespace Brisk {

class RunnerObstacle : public Engine::Behaviour {
public:
    // Half the block's size across and along the track, units (the bot steers round it).
    float halfWidth = 2.0f;
    float halfDepth = 0.5f;

    void OnTriggerEnter(Engine::Collider* other) override;
};

}  // namespace Brisk
