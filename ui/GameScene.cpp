#include "ui/GameScene.h"

#include "engine/World.h"
#include "framework/Loader.h"
#include "ui/GameInterface.h"

namespace Brisk {

void RegisterGameScenes(Engine::World& world, const ShooterSceneOptions& options,
                        const InterfaceSettings& interface) {
    // Boot first (index 0): it starts the services, then hands over to the game scene.
    RegisterBootScene(world, 1);
    ShooterSceneOptions withScreens = options;
    withScreens.screenlessFlow = false;
    world.RegisterScene("Game", [withScreens, interface](Engine::Scene& scene) {
        BuildShooterScene(scene, withScreens);
        BuildGameInterface(interface);
    });
}

}  // namespace Brisk
