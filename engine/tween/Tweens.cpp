/*
 * Looks up the running world's tween manager for the inline wrappers, which answer null with an
 * empty handle or zero.
 */
#include "engine/tween/Tweens.h"

#include "engine/Debug.h"
#include "engine/World.h"

namespace Engine::Tweens {

TweenManager* Manager() {
    World* world = World::currentOrNull();
    if (!world) {
        Debug::LogError("Tweens: no World exists; the tween was not made");
        return nullptr;
    }
    return &world->tweens();
}

}  // namespace Engine::Tweens
