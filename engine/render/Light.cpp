/*
 * Tracks enabled lights in one shared list, in the order they were enabled. The front entry is the
 * main light, so disabling it passes the role to the next.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/Transform.h"

namespace Engine {
namespace {
std::vector<Light*>& registry() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

Light::~Light() {
    // The list holds raw pointers, so a light destroyed while registered must leave it.
    if (registered_) std::erase(registry(), this);
}

void Light::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::main() { return registry().empty() ? nullptr : registry().front(); }
const std::vector<Light*>& Light::allEnabled() { return registry(); }

}  // namespace Engine
