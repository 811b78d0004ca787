/*
 * Builds the nodes a screen starts from, root, content and "Safe" nested in that order and each
 * filling its parent, and finds "Safe" again by path, so the names must match in both functions.
 */
#include "engine/ui/SafeArea.h"
#include "ui/ScreenLayouts.h"
#include "ui/ScreenUI.h"

namespace Brisk::Layouts {

using Engine::UI::RectTransform;

RectTransform* MakeScreenObject(const char* objectName, RectTransform* canvas) {
    RectTransform* root = RectTransform::Create(objectName, canvas);
    root->StretchToParent();
    RectTransform* content = RectTransform::Create(ScreenUI::parentName, root);
    content->StretchToParent();
    RectTransform* safe = RectTransform::Create("Safe", content);
    safe->StretchToParent();
    safe->gameObject()->AddComponent<Engine::UI::SafeArea>();
    return root;
}

RectTransform* Safe(const ScreenUI* screen) {
    Engine::Transform* safe =
        screen->transform()->Find(std::string(ScreenUI::parentName) + "/Safe");
    // Null when the path leads nowhere, so a renamed node shows up here.
    return safe ? RectTransform::Find(safe->gameObject()) : nullptr;
}

}  // namespace Brisk::Layouts
