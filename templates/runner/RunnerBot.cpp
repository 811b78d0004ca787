/*
 * Picks a sideways target from the obstacle list, then converts the distance to it into a finger
 * movement. Play does this afresh on each call from the runner's current position, so errors
 * correct themselves. The conversion inverts the one in CharacterPlayer's drag handler, and the
 * two must change together.
 */
#include "templates/runner/RunnerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "templates/runner/CharacterPlayer.h"
#include "templates/runner/RunnerLevel.h"
#include "templates/runner/RunnerObstacle.h"

namespace Brisk {

using Engine::Vector2;

float RunnerBot::AimFor(float x, float z) const {
    const RunnerLevel* level = RunnerLevel::Instance.get();
    if (!level) return 0.0f;
    const float half = level->trackHalfWidth;
    // The first obstacle neither behind nor too far ahead decides the aim. The break relies on the
    // list being sorted by z.
    for (const Engine::Ref<RunnerObstacle>& ref : level->obstacles) {
        const RunnerObstacle* ob = ref.get();
        if (!ob) continue;
        const Engine::Vector3 at = ob->transform()->position();
        if (at.z + ob->halfDepth < z - 0.5f) continue;  // behind
        if (at.z - ob->halfDepth > z + lookAhead) break;
        // The blocked span includes the margin: an obstacle at x 0 with halfWidth 1 blocks -1.7 to
        // 1.7. From x 0.5 the right edge is 1.2 away and the left 2.2, so the aim becomes 1.7 +
        // 0.2 = 1.9.
        const float leftEdge = at.x - ob->halfWidth - margin;
        const float rightEdge = at.x + ob->halfWidth + margin;
        // Already clear of it: keep the line.
        if (x <= leftEdge || x >= rightEdge) return std::clamp(x, -half + margin, half - margin);
        const bool leftFits = leftEdge >= -half + 0.3f;
        const bool rightFits = rightEdge <= half - 0.3f;
        const float toLeft = x - leftEdge, toRight = rightEdge - x;
        // Equal distances go left, and the right is taken when neither side fits. The extra 0.2
        // puts the aim beyond the edge, where the clear test above holds.
        if (leftFits && (!rightFits || toLeft <= toRight)) return leftEdge - 0.2f;
        return rightEdge + 0.2f;
    }
    return std::clamp(x, -half + margin, half - margin);
}

void RunnerBot::Play() {
    CharacterPlayer* p = CharacterPlayer::Instance.get();
    if (!p || p->isArrived || p->isDefeated || !p->isMoving) return;
    const Engine::Vector3 at = p->transform()->position();
    aimX = AimFor(at.x, at.z);
    const float maxSide = p->maxHorizontalValue;
    const float want = Engine::Mathf::Clamp((aimX - at.x) * gain, -maxSide, maxSide);
    // A zero or negative sensitivity is replaced by 1 to keep the division valid.
    const float sens = p->inputSensibility > 0.0f ? p->inputSensibility : 1.0f;
    // A wanted 0.8 units/s at inputSensibility 40 is a step of 0.02, which the drag handler
    // multiplies back to 0.8.
    const float step = want / sens;  // normalised screen units this frame
    if (!holding()) {
        // Touching down only sets the reference point; steering starts with the next move.
        Down({0.5f, 0.45f});
        return;
    }
    Vector2 next = finger() + Vector2(step, 0.0f);
    if (next.x < 0.08f || next.x > 0.92f) {
        // Out of room: lift now, put the finger down in the middle on a later frame.
        Up();
        return;
    }
    MoveTo(next);
}

}  // namespace Brisk
