/*
 * Decides whether a widget may take input by climbing from its object through its parents until an
 * enabled group refuses or cuts off the groups above.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void CanvasGroup::Awake() { RectTransform::Of(gameObject()); }

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        const auto* rt = RectTransform::Find(t->gameObject());
        if (!rt) continue;
        bool stop = false;
        for (const CanvasGroup* g : rt->parts().groups) {
            if (!g->isActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            // Ends the climb only after this object's remaining groups are read, so another one
            // here can still refuse.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine::UI
