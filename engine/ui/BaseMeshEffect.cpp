/*
 * Looks the graphic up afresh on each call, giving null when none exists.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

Graphic* BaseMeshEffect::graphic() const {
    GameObject* go = gameObject();
    return go ? go->GetComponent<Graphic>() : nullptr;
}

}  // namespace Engine::UI
