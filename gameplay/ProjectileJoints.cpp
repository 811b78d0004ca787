#include "gameplay/ProjectileJoints.h"

#include "engine/tween/Tweens.h"

void ActivateProjectileJoints(Engine::Component& owner,
                              std::vector<Engine::Ref<Engine::CharacterJoint>>& joints,
                              int massTarget) {
    for (auto& j : joints)
        if (j) j->SetMassScale(1.0f);
    // `joints` lives in `owner`: a projectile destroyed within the tenth of a second takes the
    // list with it, so the call checks its owner before reading it.
    Engine::Ref<Engine::Component> alive(&owner);
    Engine::Tweens::DelayedCall(
        0.1f,
        [alive, &joints, massTarget] {
            if (!alive) return;
            for (auto& j : joints)
                if (j) j->SetMassScale(static_cast<float>(massTarget));
        },
        Engine::UpdateType::Realtime)
        .SetTarget(&owner);
}
