#pragma once
// An explosive barrel: a KBZ_DestructibleModule on the same object whose break sets it off.
// The blast throws the barrel's own pieces, breaks every intact breakable prop within
// explosionRadius (ExplodedByBarrel, so their pieces fly too; a barrel among them goes off on
// the next frame), knocks every living enemy within the radius down (Enemy::takeForce: limp,
// up again after 3 s, walking after 6 s), shows a burst of fire and plays a heavy haptic.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

class KBZ_DestructibleModule;

class KBZ_ExplosiveBarrel : public Engine::Behaviour {
public:
    // Reach of the blast, world units.
    float explosionRadius = 4.0f;
    // Impulse at the centre (N s), falling linearly to 0 at the radius.
    float explosionForce = 4.0f;
    // Lifts the push: the blast centre is taken this far below the barrel's centre.
    float upwardModifier = 1.0f;
    // Height of the blast centre above the barrel's origin, world units.
    float centreHeight = 0.5f;
    // Set once the barrel has gone off.
    bool exploded = false;
    // Living enemies knocked down by the blast.
    int enemiesKnockedDown = 0;

    void Explode();

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<KBZ_DestructibleModule> module_;
};
