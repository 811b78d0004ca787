#pragma once
// The publisher toolkit's pool of template instances, one pool per template: an object named
// after the template followed by " Pool" holds the instances that are not in use. Code asks
// for an instance by template and gets an active one placed where it asked:
//
//   GameObject* fx = OrvaGames::OrvaPool::Spawn(prefab, point, Quaternion::identity(), parent);
//   ...
//   OrvaGames::OrvaPool::Despawn(fx);  // or let an OrvaPooledParticle give itself back
//
// A pool makes instances on request up to its capacity (defaultCapacity unless changed with
// SetCapacity) and keeps every instance for reuse. With every instance in use and no room
// left, Spawn logs "Not enough capacity in pool to instantiate : " with the template's name
// and returns null. An instance destroyed while in use (its parent went with the level) frees
// its room. Pools belong to the scene; after a scene load the next Spawn makes a new one.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brisk {
class PoolObject;
}

namespace OrvaGames {

class OrvaPool : public Engine::Behaviour {
public:
    static constexpr const char* capacityMessage = "Not enough capacity in pool to instantiate : ";
    static constexpr const char* poolSuffix = " Pool";
    // Instances a new pool may hold: a burst effect lives about a second, so this covers a
    // few dozen effects started within one second.
    static constexpr int defaultCapacity = 32;

    Engine::Prefab poolTemplate;
    int capacity = defaultCapacity;

    // An active instance of `prefab` at `position` and `rotation` (world), under `parent` (at
    // the scene root when null), taken from the template's pool or made; null when the
    // template is invalid or its pool is full.
    static Engine::GameObject* Spawn(const Engine::Prefab& prefab, const Engine::Vector3& position,
                                     const Engine::Quaternion& rotation,
                                     Engine::Transform* parent = nullptr);
    // Gives an instance back to the pool that made it: inactive, under the pool's object. An
    // object no pool handed out is left alone.
    static void Despawn(Engine::GameObject* instance);

    // The pool of that template in the current scene, made when there is none.
    static OrvaPool* PoolFor(const Engine::Prefab& prefab);
    // Sets the room of the template's pool (at least 1) and makes instances until `prewarm`
    // of them wait unused, so later spawns create nothing.
    static void SetCapacity(const Engine::Prefab& prefab, int capacity, int prewarm = 0);

    int freeCount() const;
    int inUseCount() const;
    // This pool handed out `instance` and has not had it back.
    bool IsInUse(const Engine::GameObject* instance) const;
    // Gives one of this pool's instances back (see Despawn).
    void Release(Engine::GameObject* instance);
    // Release, telling whether the instance was this pool's and in use.
    bool ReleaseIfInUse(Engine::GameObject* instance);

    void OnDestroy() override;

    // Spawn from this pool (for callers that keep their pool: no look-up by template).
    Engine::GameObject* Take(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                             Engine::Transform* parent);

private:
    void DropDestroyed();

    // An instance and its PoolObject (null when the template has none), found once.
    struct Entry {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Brisk::PoolObject> hooks;
    };
    Engine::GameObject* Make(Entry& out);

    std::vector<Entry> free_;
    std::vector<Entry> inUse_;
};

}  // namespace OrvaGames
