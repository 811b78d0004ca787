#pragma once
// The character's side of its skins: the animator of the skin shown (set by the skins
// selection on the same object), the walking flag on it, and a random skin of the current type.
#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine {
class Animator;
}

namespace Brisk::Demo {

class HasSkin : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Animator> animator;

    // A random skin of the current type, then the skins set up again.
    void SelectRandomSkin();
    void SetWalking();
    void SetIdle();
};

}  // namespace Brisk::Demo
