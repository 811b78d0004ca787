/*
 * Converts between pixels and canvas units by one factor taken from the screen height, and enters
 * canvases in the world's CanvasSystem while they are enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Canvas* Canvas::Create(std::string name, int sortingOrder) {
    GameObject* go = GameObject::Create(std::move(name));
    RectTransform::Of(go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

float Canvas::scaleFactor() { return static_cast<float>(Screen::height()) / kReferenceHeight; }

// At 1080 x 2400 pixels the factor is 2400 / 1920 = 1.25, so the width is 1080 / 1.25 = 864 units.
Vector2 Canvas::size() {
    return {static_cast<float>(Screen::width()) / scaleFactor(), kReferenceHeight};
}

Vector2 Canvas::ScreenToCanvasPoint(const Vector2& pixels) { return pixels / scaleFactor(); }
Vector2 Canvas::CanvasToScreenPoint(const Vector2& units) { return units * scaleFactor(); }

RectTransform* Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

// Checks every ancestor, not just the direct parent. A disabled canvas above does not count, so
// this one acts as a root while that one is off.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && canvas->isActiveAndEnabled())
                return false;
    return true;
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { CanvasSystem::Install(World::current()).Register(this); }

// Looks the system up without installing it, and accepts that the world may already be gone.
void Canvas::OnDisable() {
    if (CanvasSystem* system = CanvasSystem::Of(World::currentOrNull())) system->Unregister(this);
}

}  // namespace Engine::UI
