#pragma once
// Components live on a GameObject. Behaviour adds the enabled flag and the lifecycle hooks.
//
// Hooks are public virtuals. A behaviour is put on the per-frame and fixed-step lists only for
// the hooks its class overrides (detected when it is added), so idle components cost nothing.
#include <string>
#include <vector>

#include "engine/Object.h"

namespace Engine {

class Behaviour;
class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct ControllerColliderHit;
struct CoroutineHandle;
class Coroutine;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    // Kept with the component: the hottest look-up of all (an object's Transform never changes).
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    // This component as a Behaviour, or null; a flag test, for per-contact dispatch where
    // dynamic_cast showed in profiles.
    Behaviour* AsBehaviour();

    // Look-ups on this component's object (see GameObject for the semantics).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

private:
    friend class GameObject;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    bool isBehaviour_ = false;
};

// Which hooks a Behaviour subclass overrides; filled in when the behaviour is added.
enum HookFlags : unsigned {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
    kHookTriggerEnter = 1u << 3,
    kHookTriggerStay = 1u << 4,
    kHookTriggerExit = 1u << 5,
};

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }

    bool enabled() const { return enabled_; }
    // Enabling or disabling runs OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Runs the routine at once up to its first wait, then once per frame after Update.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // HookFlags of the hooks this behaviour's class overrides.
    unsigned hooks() const { return hooks_; }

    bool didAwake() const { return awoken_; }
    bool didStart() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool inUpdateLists_ = false;
    unsigned hooks_ = 0;
    int coroutineCount_ = 0;
    friend class CoroutineScheduler;
};

inline Behaviour* Component::AsBehaviour() {
    return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

// Alias kept for game code written against the usual engine name.
using MonoBehaviour = Behaviour;

}  // namespace Engine
