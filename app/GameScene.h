#pragma once
namespace Engine {
class World;
}
namespace Brisk {
// Registers the game's scenes with the world: 0 boots the services, 1 is the game scene.
void RegisterGameScenes(Engine::World& world);
}  // namespace Brisk
