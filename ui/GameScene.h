#pragma once
// The game's scenes: 0 boots the services, 1 is the shooter with its interface.
#include "gameplay/ShooterScene.h"
#include "ui/ScreenLayouts.h"

namespace Engine {
class World;
}

namespace Brisk {
// The screenless flow of `options` is replaced by the interface, built from `interface`.
void RegisterGameScenes(Engine::World& world, const ShooterSceneOptions& options,
                        const InterfaceSettings& interface);
}  // namespace Brisk
