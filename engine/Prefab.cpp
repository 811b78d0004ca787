/*
 * Keeps a process-wide catalogue of named builder functions and turns a prefab into a game object
 * by creating the root and running the builder on it inside a World::BuildScope.
 */
#include "engine/Prefab.h"

#include <map>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

namespace {
std::map<std::string, Prefab::Builder>& Catalogue() {
    // Created on first use, so Register can be called from static initialisers in any order.
    static std::map<std::string, Prefab::Builder> c;
    return c;
}
}  // namespace

void Prefab::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder; prefabs already returned by Find keep their
    // own copy.
    Catalogue()[name] = std::move(builder);
}

Prefab Prefab::Find(const std::string& name) {
    auto it = Catalogue().find(name);
    if (it == Catalogue().end()) return {};
    return Prefab(name, it->second);
}

bool Prefab::Exists(const std::string& name) { return Catalogue().count(name) != 0; }

std::vector<std::string> Prefab::Names() {
    std::vector<std::string> out;
    for (auto& [name, b] : Catalogue()) out.push_back(name);
    return out;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate: the prefab '" + prefab.name() + "' has no builder");
        return nullptr;
    }
    World& w = World::current();
    World::BuildScope scope(w);
    GameObject* go = GameObject::Create(prefab.name(), parent);
    prefab.Build(*go);
    return go;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World& w = World::current();
    // Outlives the inner call's scope, so building is still open when the placement, which
    // overrides the builder's, is set.
    World::BuildScope scope(w);
    GameObject* go = Instantiate(prefab, parent);
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

}  // namespace Engine
