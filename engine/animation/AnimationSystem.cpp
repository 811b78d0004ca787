#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/animation/Animator.h"

namespace Engine {

AnimationSystem& AnimationSystem::Of(World& world) {
    if (auto* s = world.GetSystem<AnimationSystem>()) return *s;
    return *world.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Remove(Animator* a) { std::erase(animators_, a); }

void AnimationSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    // Evaluation runs no user code, so the list cannot change while it is walked.
    for (Animator* a : animators_) a->Evaluate(dt * a->speed);
}

}  // namespace Engine
