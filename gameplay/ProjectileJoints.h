#pragma once
// The thrown model's joints, shared by both projectile kinds: on release the joints start at
// mass scale 1 and, a tenth of a real second later, take `massTarget`, so the model first
// swings loosely and then stiffens. The delayed change belongs to `owner` and dies with it.
#include <vector>

#include "engine/Component.h"
#include "engine/physics/CharacterJoint.h"

void ActivateProjectileJoints(Engine::Component& owner,
                              std::vector<Engine::Ref<Engine::CharacterJoint>>& joints,
                              int massTarget);
