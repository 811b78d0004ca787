#pragma once
// Settings for a whole subtree: alpha multiplies every graphic below (a fading panel);
// interactable = false turns every Selectable below off (they still block pointers, so a tap on
// a greyed-out button never falls through to the game); blocksRaycasts = false lets pointers
// pass through the subtree to whatever lies under it. Groups nest: their effects multiply,
// unless a group ignores its parent groups. Like every interface component it lives on an
// object with a RectTransform (added at Awake when missing).
#include "engine/Component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Awake() override;

    // Whether the enabled groups on `go` and above it allow Selectables to take input.
    static bool AllowsInteraction(const GameObject* go);
};

}  // namespace Engine::UI
