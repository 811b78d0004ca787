/*
 * Swaps an intact model for loose pieces, once. Awake sets up the unbroken state and records the
 * piece bodies and the model's own children; a tagged trigger entry, a hard collision, an extra
 * child under the model or a blast then leads to Destruction. The contact handlers and Update test
 * destructed first, but Destruction and ExplodedByBarrel do not, so outside callers must test it
 * themselves.
 */
#include "gameplay/KBZ_DestructibleModule.h"

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "framework/OrvaPool.h"
#include "gameplay/ParticleSpawner.h"

using namespace Engine;

namespace {
// An empty tag names nothing: an untagged collider never matches it.
bool Tagged(const GameObject* go, const std::string& tag) {
    return go && !tag.empty() && go->CompareTag(tag);
}
}  // namespace

void KBZ_DestructibleModule::Awake() {
    // The children present now are the baseline: Update takes a larger count as a stuck
    // projectile, and HandOverToPieces moves whatever is not in this list. A model part added
    // later would break the prop.
    modelParts_.clear();
    if (GameObject* intact = intactObject.get()) {
        intact->SetActive(true);
        for (Transform* child : intact->transform()->children()) modelParts_.emplace_back(child);
    }
    rbs.clear();
    if (GameObject* scattered = scatteredObject.get()) {
        scattered->SetActive(false);
        // The argument includes inactive objects, which is needed because the pieces have just
        // been hidden.
        for (auto* piece : scattered->GetComponentsInChildren<Rigidbody>(true)) {
            piece->SetIsKinematic(true);
            rbs.emplace_back(piece);
        }
    }
    if (Rigidbody* body = rb.get()) {
        // Read before the body is forced kinematic, or ActivatePhysics could not tell a loose prop
        // from a fixed one.
        intactObjectDynamic = !body->isKinematic();
        body->SetIsKinematic(true);
    }
}

void KBZ_DestructibleModule::OnTriggerEnter(Collider* other) {
    if (destructed || !other) return;
    if (Tagged(other->gameObject(), enemyTag) || Tagged(other->gameObject(), ProjectileTag))
        Destruction();
}

void KBZ_DestructibleModule::Start() {
    if (activatePhysicsOnStart && !destructed) ActivatePhysics();
}

void KBZ_DestructibleModule::Update() {
    // A projectile that sticks into the model hangs its anchor under it: that is a contact
    // too, even when the two resting bodies report none.
    if (destructed) return;
    // With three model children recorded, a fourth one breaks the prop.
    if (GameObject* intact = intactObject.get();
        intact && intact->transform()->children().size() > modelParts_.size())
        Destruction();
}

void KBZ_DestructibleModule::OnCollisionEnter(const Collision& collision) {
    if (destructed) return;
    Rigidbody* body = rb.get();
    // Its speed going into the contact: by the time contacts are reported the solver has
    // already stopped a body that landed.
    if (!body || body->preStepVelocityForContacts().magnitude() < destructionVelocity) return;
    if (Tagged(collision.gameObject, pieceTag)) return;
    Destruction();
}

void KBZ_DestructibleModule::ActivatePhysics() {
    if (Rigidbody* body = rb.get(); body && intactObjectDynamic) body->SetIsKinematic(false);
}

void KBZ_DestructibleModule::Destruction() {
    destructed = true;
    // Done while the intact model is still shown; anything left under it would disappear when it
    // is deactivated below.
    HandOverToPieces();
    if (GameObject* intact = intactObject.get()) {
        // A puff of dust and splinters where the model stood, from the debris effect's pool.
        OrvaGames::OrvaPool::Spawn(Prefab::Find(std::string(ParticleSpawner::kDebris)),
                                   intact->transform()->position(), Quaternion::identity());
        intact->SetActive(false);
    }
    if (GameObject* scattered = scatteredObject.get()) scattered->SetActive(true);
    for (auto& piece : rbs)
        if (piece) piece->SetIsKinematic(false);
    if (Rigidbody* body = rb.get()) {
        // The root body is frozen and stops colliding, so the pieces do not bump into the prop
        // they came from.
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
    StartCoroutine(Deactivation(deactivationDelay));
}

void KBZ_DestructibleModule::ExplodedByBarrel(float explosionRadius, const Vector3& explosionPos,
                                              float strength, float upwardModifier) {
    // The break comes first because it makes the pieces dynamic; an impulse does not move a
    // kinematic body.
    Destruction();
    for (auto& piece : rbs)
        if (Rigidbody* p = piece.get())
            p->AddExplosionForce(strength, explosionPos, explosionRadius, upwardModifier,
                                 ForceMode::Impulse);
}

Coroutine KBZ_DestructibleModule::Deactivation(float delay) {
    float counter = 0.0f;
    // A delay of zero or less skips the loop, and the pieces are hidden without waiting for a
    // frame.
    while (counter < delay) {
        counter += Time::deltaTime();
        co_await NextFrame();
    }
    if (GameObject* scattered = scatteredObject.get()) scattered->SetActive(false);
}

void KBZ_DestructibleModule::HandOverToPieces() {
    GameObject* intact = intactObject.get();
    // With no pieces to take them, stuck objects stay under the model and are hidden with it.
    if (!intact || rbs.empty()) return;
    Transform* model = intact->transform();
    // Copied: re-parenting edits the list being read.
    std::vector<Transform*> stuck;
    for (Transform* child : model->children()) {
        bool own = false;
        for (auto& part : modelParts_) own = own || part.get() == child;
        if (!own) stuck.push_back(child);
    }
    for (Transform* t : stuck) {
        Transform* nearest = nullptr;
        float best = Mathf::Infinity;
        for (auto& piece : rbs)
            if (Rigidbody* p = piece.get()) {
                // Measured between origins, not surfaces: with pieces 0.4 and 0.9 away, the one at
                // 0.4 takes the object.
                const float d = Vector3::Distance(p->transform()->position(), t->position());
                if (d < best) {
                    best = d;
                    nearest = p->transform();
                }
            }
        if (nearest) t->SetParent(nearest, true);
    }
}
