/*
 * Forwards static calls to the physics of the current World and keeps no state of its own, so
 * settings belong to whichever World is current at the call. The list queries return fresh vectors
 * filled by that world.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
// Looked up on each call, so a change of World takes effect at once. A World without physics gets
// it here, even from a getter.
PhysicsWorld& P() { return PhysicsWorld::Of(World::current()); }
}  // namespace

Vector3 Physics::gravity() { return P().gravity(); }
void Physics::SetGravity(const Vector3& g) { P().SetGravity(g); }
bool Physics::queriesHitTriggers() { return P().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { P().queriesHitTriggers = hit; }
bool Physics::autoSyncTransforms() { return P().autoSyncTransforms; }
// When off, queries still carry out pending rebuilds but do not read moved transforms.
void Physics::SetAutoSyncTransforms(bool sync) { P().autoSyncTransforms = sync; }
int Physics::defaultSolverIterations() { return P().solverIterations(); }
// Values below 1 are raised to 1.
void Physics::SetDefaultSolverIterations(int iterations) { P().SetSolverIterations(iterations); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Applies in both directions and queues all colliders and bodies for rebuilding, so it is
    // costly to call often. Layer numbers wrap at 32: 33 means 1.
    P().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) { return P().GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() { P().SyncTransforms(); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction q) {
    return P().Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction q) {
    RaycastHit hit;
    return P().Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction q) {
    std::vector<RaycastHit> out;
    // A zero direction or a maxDistance not above 0 leaves the list empty.
    P().RaycastAll(origin, direction, out, maxDistance, layerMask, q);
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              std::uint32_t layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    // A collider is listed once, however many contacts it has with the sphere.
    P().OverlapSphere(center, radius, out, layerMask, q);
    return out;
}

}  // namespace Engine
