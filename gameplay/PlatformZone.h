#pragma once
// One zone of a level's chain: the enemies that wait there, what the camera frames while it is
// current, the path that leads into it and whether it is the final, enemy-free zone.
// A plain authored record held by Level::PlatformZones.
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

class Enemy;

struct PlatformZone {
    // Enemies of the zone. Defeated and missing entries are pruned as enemies die.
    std::vector<Engine::Ref<Enemy>> enemies;
    // Ordinary zone: carries the camera target group the shooter camera keeps in view.
    // End zone: the point the camera looks at.
    Engine::Ref<Engine::Transform> targetGroup;
    // Enemies still to be defeated; set to enemies.size() when the zone becomes current.
    // Floating point: the cleared test compares it with exactly 0.
    float nbrEnemies = 0;
    // Waypoints of the path from the previous zone into this one, in travel order (unused for
    // zone 0).
    std::vector<Engine::Ref<Engine::Transform>> pointsToCome;
    // Final, enemy-free zone: arriving there wins the game.
    bool endZone = false;

    // Walks the list once from the front: a defeated entry is removed together with every
    // missing one, and the entry that slides into its place waits for the next pass.
    void PruneDefeated();
    // Listed enemies that still exist and are not defeated, in list order.
    std::vector<Enemy*> LiveEnemies() const;
};
