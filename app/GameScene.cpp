#include "app/GameScene.h"

#include "engine/World.h"

namespace Brisk {
void RegisterGameScenes(Engine::World& world) {
    world.RegisterScene("Game", [](Engine::Scene&) {});
}
}  // namespace Brisk
