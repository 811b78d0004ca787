#pragma once
// The level catalogue: turns the save record's level number into the level template to build
// and the level type to show. Two layouts:
//   Bar   simpleLevels, a flat list that repeats from its first entry after its last;
//   Step  worldLevels, worlds of steps walked in order and cycled endlessly; the world
//         number keeps counting across cycles while the world index wraps.
// Every operation reads the level number from SaveManager::saveContainer() when called.
//
// Authored as JSON (FromJson / FromFile). Every key is optional; absent ones keep the
// defaults below. Types are given by name or by number.
//
//   {
//     "forceLevel": -1,                              // int, not read by the game
//     "levelProgressionTypeOnStartScreen": "Bar",    // "None" | "Bar" | "Step" | 0..2
//     "levelProgressionTypeOnGameplay": "Step",
//     "levelProgressionType": "None",                // derived at every build; rarely authored
//     "hasChangingBackgrounds": false,               // bool, not read by the game
//     "simpleLevels": [ { "level": "Level1", "levelType": "Normal" } ],
//     "worldLevels": [ { "subLevels": [ { "level": "Level3", "levelType": "Boss" } ] } ],
//     "worldEnvironmentSprites": [ "sprites/world1.png" ]   // one picture per world
//   }
//
// "level" names a registered prefab and is required; "levelType" is "Normal" | "Bonus" |
// "Boss" | 0..2 and defaults to Normal. A problem logs one warning naming the file and the
// field (`levels.json: simpleLevels[2].level: unknown prefab "Foo"`) and the loader goes on:
// a level entry, world or picture with a bad value is skipped, a bad top-level value keeps its
// default, an unknown key is reported and ignored. Skipped entries leave no gap. A world whose
// entries were all skipped is kept empty, so the later worlds keep their numbers.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefab.h"

namespace Brisk {

enum class LevelProgressionType : int { None = 0, Bar = 1, Step = 2 };
enum class LevelType : int { Normal = 0, Bonus = 1, Boss = 2 };

struct SubLevel {
    Engine::Prefab level;  // the template copied into the game container
    LevelType levelType = LevelType::Normal;
};

struct WorldLevel {
    std::vector<SubLevel> subLevels;  // one per step of the world
};

class LevelSettings {
public:
    int forceLevel = -1;  // authored; not read by the game
    LevelProgressionType levelProgressionTypeOnStartScreen = LevelProgressionType::None;
    LevelProgressionType levelProgressionTypeOnGameplay = LevelProgressionType::None;
    // The effective type, stored by CheckHasLevels; the top HUD reads it.
    LevelProgressionType levelProgressionType = LevelProgressionType::None;
    bool hasChangingBackgrounds = false;  // authored; not read by the game
    std::vector<SubLevel> simpleLevels;   // used by Bar
    std::vector<WorldLevel> worldLevels;  // used by Step
    // One picture (a path) per world, used cyclically by the top HUD.
    std::vector<std::string> worldEnvironmentSprites;

    // Stores the effective type in levelProgressionType: Step when either configured type
    // is Step, else the start-screen type unless None, else the gameplay type unless None,
    // else Bar. True when the catalogue holds a level for it (Step: the first world has a
    // step; Bar: simpleLevels is not empty). Any other value logs
    // "ProgressionTypeNotSupported" and gives false.
    bool CheckHasLevels();

    // The template of the current level; an empty Prefab when the catalogue has none for the
    // effective type.
    Engine::Prefab GetLevel() const;

    // Position of the current level in Step progression. With no world to walk
    // (worldLevels empty, or no world has a step) each logs an error and gives 1, 0, 0.
    int GetCurrentWorldNumber() const;          // 1-based, grows across cycles
    int GetCurrentWorldIndex() const;           // 0-based index into worldLevels
    int GetCurrentStepLevelWorldIndex() const;  // 0-based index inside that world

    // Step: the type of step `i` of the current world. Otherwise the type of the current
    // simple level, `i` being ignored. Normal when there is no such entry.
    LevelType GetLevelTypeOnStepLevel(int i) const;
    LevelType GetCurrentLevelType() const;

    // The catalogue described at the top of this file. `fileName` prefixes every warning.
    // nullopt only when the document is not an object.
    static std::optional<LevelSettings> FromJson(const nlohmann::json& document,
                                                 const std::string& fileName);
    // Reads and parses the file (comments allowed); nullopt with a warning when it cannot be
    // read or is not valid JSON.
    static std::optional<LevelSettings> FromFile(const std::string& path);

private:
    struct WorldPosition {
        int number = 1;
        int index = 0;
        int step = 0;
    };

    LevelProgressionType EffectiveType() const;
    // The world walk for the current level number; nullopt when there is no world to walk.
    std::optional<WorldPosition> Locate() const;
    // The catalogue entry of the current level, or null.
    const SubLevel* CurrentEntry() const;
};

}  // namespace Brisk
