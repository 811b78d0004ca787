#pragma once
// Moves an object along a path of waypoints, for scene content (a moving target, a prop on a
// rail). The waypoints' world positions are taken when the component first becomes active;
// goPath() then moves `player` from where it is through them in `speed` seconds (a duration,
// unlike the level's travel speed), linearly, in full 3D, measuring each curved segment with
// 10 samples.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

class TweenPath : public Engine::Behaviour {
public:
    static constexpr int kSubdivisions = 10;

    // The transform moved.
    Engine::Ref<Engine::Transform> player;
    std::vector<Engine::Ref<Engine::Transform>> pathPoints;
    // World positions of pathPoints, taken when first active.
    std::vector<Engine::Vector3> pathPos;
    Engine::PathType pathSyst = Engine::PathType::CatmullRom;
    // Duration of the move, seconds.
    float speed = 0.5f;

    // Starts the move (replacing one still running). Nothing without a player or waypoints.
    void goPath();
    // The running move, if any.
    const Engine::Tween& tween() const { return tween_; }

    void Start() override;

private:
    void TakePositions();
    Engine::Tween tween_;
};
