#include "app/GameScene.h"

#include "engine/World.h"
#include "framework/Loader.h"

namespace Brisk {

void RegisterGameScenes(Engine::World& world, const ShooterSceneOptions& options) {
    // Boot first (index 0): it starts the services, then hands over to the game scene.
    RegisterBootScene(world, 1);
    world.RegisterScene("Game",
                        [options](Engine::Scene& scene) { BuildShooterScene(scene, options); });
}

}  // namespace Brisk
