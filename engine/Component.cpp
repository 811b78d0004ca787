/*
 * Forwards name and tag queries to the owning object, which must be set first, and turns changes
 * of the enabled flag into lifecycle calls. enabledCalled_ pairs each OnDisable with an earlier
 * OnEnable.
 */
#include "engine/Component.h"

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace Engine {

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!awoken_ || !gameObject()->activeInHierarchy()) return;
    if (value && !enabledCalled_) {
        // Set before the hook runs, so a nested SetEnabled(false) inside OnEnable still reaches
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        World::current().QueueStart(this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

}  // namespace Engine
