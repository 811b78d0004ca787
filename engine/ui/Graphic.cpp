/*
 * Combines a graphic's colour, state tint and group alpha, and makes sure its object has a
 * RectTransform on waking.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform* Graphic::rectTransform() { return RectTransform::Of(gameObject()); }

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color * stateTint_;
    c.a *= groupAlpha;
    return c;
}

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace Engine::UI
