#pragma once
// A node of the scene: a name, a tag and a layer, an activation flag, its Transform and its
// components. Objects are created with GameObject::Create or Instantiate, destroyed with
// Destroy (after this frame's late updates) or DestroyImmediate.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;

namespace detail {
template <class T>
constexpr unsigned HooksOf() {
    unsigned h = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
            h |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            h |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            h |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider*)>)
            h |= kHookTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider*)>)
            h |= kHookTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider*)>)
            h |= kHookTriggerExit;
    }
    return h;
}
}  // namespace detail

class GameObject : public Object {
public:
    // A new active object at the origin, under `parent` (keeping local values) or at the root
    // of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;

    Transform* transform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), detail::HooksOf<T>());
        return raw;
    }

    // First component of type T on this object (Transform included), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first in sibling order. Inactive objects
    // are skipped unless includeInactive (this object is searched even when inactive only
    // then too).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = transform_; t; t = t->parent()) {
            const GameObject* go = t->gameObject();
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (auto* c : go->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time), OnEnable and OnDisable down the hierarchy;
    // deactivating stops the coroutines of the behaviours that become inactive.
    void SetActive(bool value);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Moves on whenever any object changes layer, so systems that filter by layer (physics)
    // can skip re-checking their objects when nothing changed.
    static std::uint64_t layerEpoch() { return layerEpoch_; }

    // The scene whose roots hold this object's root.
    Scene* scene() const;
    // True from Destroy (or DestroyImmediate) on, while the object still exists.
    bool isBeingDestroyed() const { return destroyScheduled_; }

    // First active object with that name (or path "a/b") in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Depth-first walk of this object and its descendants; the visitor returns false to stop.
    // Inactive objects (and their subtrees) are skipped unless includeInactive.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->children())
            if (!child->gameObject()->VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class World;
    friend class Transform;
    friend class Behaviour;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    // Brings activeInHierarchy up to date under a parent that is (or is not) active. Inline: a
    // re-parented object usually keeps its state, and then nothing else runs.
    void RefreshActive(bool parentActive) {
        if ((parentActive && activeSelf_) != activeInHierarchy_) FlipActive();
    }
    // activeInHierarchy turns over: the hooks run and the children follow.
    void FlipActive();

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyScheduled_ = false;
    bool beingDeleted_ = false;  // DestroyImmediate is running on it
    Scene* scene_ = nullptr;     // set on root objects only
    static inline std::uint64_t layerEpoch_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool inc) const {
    return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T>
T* Component::GetComponentInParent(bool inc) const {
    return gameObject_->GetComponentInParent<T>(inc);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return gameObject_->GetComponentsInChildren<T>(inc);
}

}  // namespace Engine
