#pragma once
// Prefabs are builder functions registered by name. Instantiate makes a root object named
// after the prefab, runs the builder on it, and only then wakes the new components, so a
// builder can set fields after AddComponent and Awake sees them.
#include <functional>
#include <string>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }
    explicit operator bool() const { return valid(); }
    void Build(GameObject& root) const { builder_(root); }

    // Process-wide catalogue of prefabs.
    static void Register(const std::string& name, Builder builder);
    // An empty (invalid) prefab when the name is unknown.
    static Prefab Find(const std::string& name);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();

private:
    std::string name_;
    Builder builder_;
};

// Instantiate under `parent` (local placement as the builder left it), or at the scene root.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace Engine
