/*
 * Gives modules their default behaviour: visibility switches the whole game object, a mode change
 * does nothing, and MoveTo places content for modules that override it.
 */
#include "console/OrvaConsoleModule.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace OrvaGames::OrvaConsole {

void OrvaConsoleModule::SetIsVisible(bool visible) {
    isVisible_ = visible;
    gameObject()->SetActive(visible);
}

void OrvaConsoleModule::SetDisplayMode(DisplayMode /*mode*/) {}

void OrvaConsoleModule::MoveTo(Engine::UI::RectTransform* rt, DisplayMode mode, bool firstChild,
                               bool lastChild) {
    if (!rt) return;
    Engine::UI::RectTransform* root = nullptr;
    // A root that isn't set, or another mode value, leaves root null: the content then keeps its
    // parent and sibling place and only its offsets are reset.
    if (mode == DisplayMode::InGame) root = inGameRoot.get();
    if (mode == DisplayMode::InConsole) root = inConsoleRoot.get();
    if (root && rt->transform()->parent() != root->transform()) {
        rt->transform()->SetParent(root->transform(), false);
    }
    if (root && firstChild) rt->transform()->SetAsFirstSibling();
    if (root && lastChild) rt->transform()->SetAsLastSibling();
    // Fills whatever it is under now.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
}

}  // namespace OrvaGames::OrvaConsole
