/*
 * Ensures the object has a RectTransform, the rect to clip to.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void RectMask2D::Awake() { RectTransform::Of(gameObject()); }

}  // namespace Engine::UI
