#include "templates/demo/DemoBot.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Keyboard.h"
#include "templates/demo/DemoEnemy.h"
#include "templates/demo/HumanoidePlayer.h"
#include "templates/demo/LevelDemo.h"

namespace Brisk::Demo {

using Engine::Vector2;
using Engine::Vector3;

Vector3 DemoBot::Want() const {
    const LevelDemo* level = LevelDemo::Instance.get();
    if (!level || !level->playerTransform || !level->arrivalTransform) return Vector3::zero();
    const Vector3 me = level->playerTransform->position();
    const Vector3 goal = level->arrivalTransform->position();
    Vector3 want = Vector3(goal.x - me.x, 0, goal.z - me.z).normalized();
    // Enemies walk across the way: wait short of one whose path is ahead and near, until it
    // has walked on, and keep sideways clear of the others.
    for (const Engine::Transform* child : level->transform()->children()) {
        const DemoEnemy* e = child->gameObject()->GetComponent<DemoEnemy>();
        if (!e) continue;
        const Vector3 at = child->position();
        const float ahead = at.z - me.z;
        const float across = at.x - me.x;
        if (ahead < -1.0f || ahead > keepAway + 2.0f) continue;
        if (std::fabs(across) < keepAway) {
            // Too close in front: step back and aside.
            const float side = across > 0 ? -1.0f : 1.0f;
            return Vector3(side, 0, ahead < keepAway ? -0.6f : 0.0f).normalized();
        }
        // Heading towards us across the way: hold back until it has passed.
        const float towards = across * (e->side > 0 ? -1.0f : 1.0f);
        if (towards > 0 && ahead < keepAway + 1.0f && std::fabs(across) < keepAway + 2.5f)
            return Vector3::zero();
    }
    return want;
}

void DemoBot::Play() {
    if (switchSkins && pressedInGame_ != gamesPlayed) {
        pressedInGame_ = gamesPlayed;
        if (auto* keys = Engine::KeyboardInput::Of(Engine::World::currentOrNull()))
            keys->Tap(Engine::KeyCode::Space);
    }
    const Vector3 want = Want();
    if (want.sqrMagnitude() < 1e-6f) {
        if (holding()) Up();
        return;
    }
    if (!holding()) {
        Down(anchor);
        return;
    }
    MoveTo(anchor + Vector2(want.x, want.z) * 0.06f);
}

}  // namespace Brisk::Demo
