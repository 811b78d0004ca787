#pragma once
// Frame-rate independent smoothing for the camera rig.
//
// A damping time is the number of seconds in which the camera covers 99% of a sudden jump of
// its target (0 = no damping). The follower obeys dx/dt = k (target - x) with k = ln(100) /
// damping, solved exactly over each frame with the target moving in a straight line from
// where it was at the previous frame to where it is now. So a still target is reached along
// the same curve, and a target moving at a steady speed is trailed by the same lag, whether
// the game runs at 30, 60 or 120 frames per second.
#include "engine/Vector3.h"

namespace Engine {

class CameraDamper {
public:
    // Part of the remaining gap still left after deltaTime (1 when deltaTime is 0, 0 without
    // damping).
    static float Residual(float dampTime, float deltaTime);

    // New value of a follower at `current` whose target went from `previousTarget` to
    // `target` during the last `deltaTime` seconds. Without damping it is the target; with
    // no time passed it stays where it is.
    static float Follow(float current, float previousTarget, float target, float dampTime,
                        float deltaTime);
    // The same per axis, each with its own damping time.
    static Vector3 Follow(const Vector3& current, const Vector3& previousTarget,
                          const Vector3& target, const Vector3& dampTime, float deltaTime);
    static Vector3 Follow(const Vector3& current, const Vector3& previousTarget,
                          const Vector3& target, float dampTime, float deltaTime) {
        return Follow(current, previousTarget, target, Vector3(dampTime, dampTime, dampTime),
                      deltaTime);
    }
};

}  // namespace Engine
