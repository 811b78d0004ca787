#pragma once
// The first thing that runs: initialises the analytics client once, sets the frame rate from
// the build settings, then loads the game scene. It lives in the boot scene and keeps its
// object across scene loads.
//
// RegisterBootScene builds that scene from the content folder: the loader and its loading
// overlay, and the services that live for the whole run (localisation, sounds, the advert
// gate and the advert service's entry point).
#include "engine/Component.h"
#include "framework/BuildSettings.h"

namespace Engine {
class World;
}

namespace Brisk {

class Loader : public Engine::Behaviour {
public:
    bool isGameLoaded = false;
    BuildSettings buildSettings;  // authored
    // Build index of the scene to load after the boot work; -1 loads nothing (the scene order
    // is authored, LoadGameScene itself loads no scene).
    int gameSceneIndex = -1;

    // Once per loader: sets isGameLoaded, initialises the analytics client and sets the
    // target frame rate to buildSettings.targetFPS. Later calls do nothing.
    void LoadGameScene();

    void Awake() override;  // keeps the object across scene loads
    void Start() override;  // LoadGameScene, then the game scene
};

// Registers the boot scene ("Boot") and returns its build index. Loading it sets everything
// up and then loads the scene registered at `gameSceneIndex`, at the end of the first frame.
int RegisterBootScene(Engine::World& world, int gameSceneIndex);

}  // namespace Brisk
