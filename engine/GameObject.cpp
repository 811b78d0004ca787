/*
 * Builds scene objects, attaches their components and carries activation changes down the
 * hierarchy. Each object stores its own flag and a cached result that also depends on its parents;
 * SetActive changes the first, and FlipActive turns the second over, running behaviour hooks
 * before it moves on to the children. The current World receives new roots and behaviours, and the
 * lookups by name or tag walk its objects.
 */
#include "engine/GameObject.h"

#include <cassert>

#include "engine/Coroutine.h"
#include "engine/Debug.h"
#include "engine/World.h"

namespace Engine {

// The Transform goes in first and stays at index 0, which FlipActive relies on when it starts its
// loop at 1.
GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::unique_ptr<Transform>(new Transform());
    t->gameObject_ = this;
    t->transform_ = t.get();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition, the Transform last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        // Copied without running hooks, since the new object holds nothing but its Transform.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        World::current().AddRoot(go, nullptr);
    }
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // The owner pointers and the hook mask are set before the world is told about the
        // behaviour.
        b->hooks_ = hooks;
        World::current().OnBehaviourAdded(b);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) only
    // records the flag: false && true is still false, so nothing flips.
    RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::FlipActive() {
    const bool now = !activeInHierarchy_;
    // Stored before any hook runs, so a nested SetActive compares against the new state.
    activeInHierarchy_ = now;
    World& w = World::current();
    // Index loops: a hook may add components or children, or remove its own component (the
    // next one then moves into its place and is visited there). [0] is the Transform.
    for (size_t i = 1; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        Behaviour* b = c->AsBehaviour();  // a flag test: activation is hot
        if (!b) continue;
        if (now) {
            w.WakeIfReady(b);
        } else if (b->coroutineCount_ == 0) {
            // None can start while the object is inactive: nothing to stop after the hook.
            if (b->enabledCalled_) {
                // Cleared before the call, so a hook that deactivates the object again cannot get
                // a second OnDisable.
                b->enabledCalled_ = false;
                b->OnDisable();
            }
        } else {
            const Ref<Behaviour> ref(b);  // OnDisable may destroy it, and its routines with it
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->OnDisable();
            }
            if (ref) w.coroutines().StopAll(b);
        }
        // The nested flip has already walked the components and children with the newer state.
        if (activeInHierarchy_ != now) return;  // a hook flipped activation again
        if (i < components_.size() && components_[i].get() != c) --i;
    }
    for (size_t i = 0; i < transform_->children_.size(); ++i)
        transform_->children_[i]->gameObject()->RefreshActive(activeInHierarchy_);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    // Still applies where NDEBUG removes the assert: 40 becomes 31, -1 becomes 0.
    int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    ++layerEpoch_;
}

Scene* GameObject::scene() const { return transform_->root()->gameObject()->scene_; }

// For "a/b/c", objects named "a" are tried in turn and each one's Transform looks up "b/c"; an "a"
// without an active match does not end the search.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    World::current().ForEachObject(false, [&](GameObject& go) {
        if (found || go.name != first) return;
        if (slash == std::string_view::npos) {
            found = &go;
        } else if (Transform* t = go.transform()->Find(name.substr(slash + 1))) {
            if (t->gameObject()->activeInHierarchy()) found = t->gameObject();
        }
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::current().ForEachObject(false, [&](GameObject& go) {
        if (!found && go.CompareTag(tag)) found = &go;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::current().ForEachObject(false, [&](GameObject& go) {
        if (go.CompareTag(tag)) out.push_back(&go);
    });
    return out;
}

}  // namespace Engine
