#pragma once
// Evaluates the enabled animators of one World once per frame, after Update and before
// LateUpdate, so gameplay sets parameters in Update and reads posed limbs in LateUpdate.
#include <vector>

#include "engine/World.h"

namespace Engine {

class Animator;

class AnimationSystem : public WorldSystem {
public:
    // The system of that world, created on first use.
    static AnimationSystem& Of(World& world);

    void AfterUpdate() override;
    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a);

private:
    std::vector<Animator*> animators_;
};

}  // namespace Engine
