#pragma once
// The game scene of the shooter: the spine managers (GameManager, SaveManager, LevelManager
// with its catalogue), the Controller, the main camera with the rig's brain, the virtual camera
// carrying ShootGameCam, a light, and (unless told otherwise) a screenless game flow that
// stands in for the start and end screens: a waiting game starts on a tap (or by itself after
// autoStartDelay), an ended game is reset on a tap (to the next level after a win, the same
// one after a loss). With autoplay the Autoplay bot plays through the scripted touch source
// the scene installs.
//
// Register it with the world:
//   world.RegisterScene("Game", [opt](Engine::Scene& s) { BuildShooterScene(s, opt); });
#include <cstdint>
#include <optional>
#include <string>

#include "framework/LevelSettings.h"

namespace Engine {
class Scene;
}  // namespace Engine
namespace Brisk {
class LevelManager;
}  // namespace Brisk

struct ShooterSceneOptions {
    // The bot plays. The scene then installs a scripted touch source in place of any other.
    bool autoplay = false;
    // Seed of the bot's own choices.
    std::uint32_t autoplaySeed = 1;
    // Chance that the bot sits a game out (Autoplay::idleGameChance).
    float autoplayIdleGameChance = 0.0f;
    // The screenless flow stands in for the start and end screens; a scene that builds the
    // interface turns it off.
    bool screenlessFlow = true;
    // Real seconds a waiting game of the screenless flow waits before it starts by itself;
    // negative: only a tap starts it.
    float autoStartDelay = 1.0f;
    // Level catalogue, relative to the content folder. The level files of content/levels are
    // registered first so the catalogue can name them. When it cannot be read or holds no
    // level, the built-in catalogue is used.
    std::string catalogueFile = "levels/catalogue.json";
    // Used instead of catalogueFile when set.
    std::optional<Brisk::LevelSettings> catalogue;
};

void BuildShooterScene(Engine::Scene& scene, const ShooterSceneOptions& options);

// The part of the scene every game needs: the hub, the save manager, the main and shooter
// cameras, the touch controller and the level manager with `catalogue` and its game container.
// Returns the level manager, whose object may still be placed before the scene wakes.
Brisk::LevelManager* BuildShooterSpine(Brisk::LevelSettings catalogue);
// A Bar catalogue holding one level.
Brisk::LevelSettings SingleLevelCatalogue(const std::string& levelPrefab);

// Three small levels made in code ("BuiltInLevel1" .. "BuiltInLevel3"), registered again by
// each call: 1 has two zones of enemies and an end zone, 2 ends on a zone of enemies, 3 has
// three zones of enemies and an end zone.
void RegisterBuiltInLevels();
// Every prefab the shooter's levels name: projectiles, the enemy, the environment and
// cameras, the thrower, and the built-in levels.
void RegisterGameplayPrefabs();
// A Bar catalogue of the built-in levels (registers them first).
Brisk::LevelSettings BuiltInCatalogue();
