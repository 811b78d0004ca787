/*
 * Measures the distance from player to arrival once when created, then each frame turns the
 * distance left into a share covered and eases the bar towards it.
 */
#include "templates/demo/LevelDemo.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/HUDLink.h"

namespace Brisk::Demo {

namespace {
// Either transform missing gives 0, which Update reads as fully covered.
float Distance(const Engine::Ref<Engine::Transform>& a, const Engine::Ref<Engine::Transform>& b) {
    if (!a || !b) return 0.0f;
    return Engine::Vector3::Distance(a->position(), b->position());
}
}  // namespace

void LevelDemo::Awake() {
    Instance = this;
    startArrivalDistance = Distance(playerTransform, arrivalTransform);
}

void LevelDemo::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Starting 20 units away with 5 left, the share is 0.75.
void LevelDemo::Update() {
    // A player that starts on the arrival point has nothing left to cover.
    const float share =
        startArrivalDistance > 0.0f
            ? 1.0f - Distance(playerTransform, arrivalTransform) / startArrivalDistance
            : 1.0f;
    progression +=
        (share - progression) * Engine::Mathf::Clamp(Engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
    HUDLink::SetProgression(progression);
}

}  // namespace Brisk::Demo
