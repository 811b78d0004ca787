#include "engine/tween/TweenManager.h"
namespace Engine {
void TweenManager::Update(float, float, float) {}
}  // namespace Engine
