#pragma once
// A breakable prop: an intact model that, when an enemy or a projectile enters the prop's
// trigger or something hits its body hard enough, is swapped for a pre-broken model whose
// pieces fall apart; the pieces are hidden deactivationDelay seconds (scaled) later. A broken
// prop never comes back. A projectile that sticks into the intact model breaks it as well
// (its anchor appears under the model). Whatever was stuck in the intact model at the break (a
// projectile) moves to the nearest piece and flies with it.
//
// Layout (see PropPrefabs): root (this, `rb`, a trigger a little larger than the model) ->
// intactObject (the model and its solid colliders, part of `rb`) and scatteredObject (pieces,
// each with its own body, kinematic until the break).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Engine {
class Collider;
class Rigidbody;
struct Collision;
}  // namespace Engine

class KBZ_DestructibleModule : public Engine::Behaviour {
public:
    // The unbroken model.
    Engine::Ref<Engine::GameObject> intactObject;
    // The pre-broken model: separate pieces with bodies of their own.
    Engine::Ref<Engine::GameObject> scatteredObject;
    // Body of the intact prop.
    Engine::Ref<Engine::Rigidbody> rb;
    // Minimum speed of `rb` (units per second) for a collision to break the prop.
    float destructionVelocity = 1.0f;
    // Seconds of scaled time between the break and the pieces being hidden.
    float deactivationDelay = 10.0f;
    // Tags of colliders that break the prop on entering its trigger.
    std::string enemyTag;
    std::string ProjectileTag;
    // Tag of the prop's own pieces: collisions with them never break it.
    std::string pieceTag;
    // Bodies of every piece of scatteredObject, hidden ones included.
    std::vector<Engine::Ref<Engine::Rigidbody>> rbs;
    bool destructed = false;
    // Whether `rb` was authored dynamic (it is made kinematic when created).
    bool intactObjectDynamic = false;
    // Authored: calls ActivatePhysics just before the first frame (a loose prop that rests
    // under gravity from the start, falls when what holds it breaks and breaks on landing).
    bool activatePhysicsOnStart = false;

    void Destruction();
    // Lets the intact prop fall and tumble when it was authored dynamic.
    void ActivatePhysics();
    // Breaks the prop and throws its pieces away from `explosionPos`: full `strength` at the
    // centre falling to 0 at `explosionRadius`, the push lifted by `upwardModifier`.
    void ExplodedByBarrel(float explosionRadius, const Engine::Vector3& explosionPos,
                          float strength, float upwardModifier);
    // Hides scatteredObject once `delay` seconds of scaled time have passed.
    Engine::Coroutine Deactivation(float delay);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    // What hangs in the intact model (a stuck projectile's anchor) goes with the nearest piece.
    void HandOverToPieces();
    // Children of intactObject that belong to the model itself.
    std::vector<Engine::Ref<Engine::Transform>> modelParts_;
};
