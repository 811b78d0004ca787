/*
 * Sets every joint loose at once, then schedules the stiffer mass scale on real time.
 */
#include "gameplay/ProjectileJoints.h"

#include "engine/tween/Tweens.h"

void ActivateProjectileJoints(Engine::Component& owner,
                              std::vector<Engine::Ref<Engine::CharacterJoint>>& joints,
                              int massTarget) {
    for (auto& j : joints)
        if (j) j->SetMassScale(1.0f);
    // The callback holds the list by reference, so it must outlive the delay.
    Engine::Tweens::DelayedCall(
        0.1f,
        [&joints, massTarget] {
            for (auto& j : joints)
                if (j) j->SetMassScale(static_cast<float>(massTarget));
        },
        Engine::UpdateType::Realtime)
        .SetTarget(&owner);
}
