#pragma once
// The game's scenes: 0 boots the services, 1 is the shooter with its interface.
#include "gameplay/ShooterScene.h"

namespace Engine {
class World;
}

namespace Brisk {
void RegisterGameScenes(Engine::World& world, const ShooterSceneOptions& options);
}  // namespace Brisk
