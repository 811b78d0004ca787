#include "framework/HapticManager.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"
#include "framework/SaveManager.h"

namespace Brisk::Haptic {
namespace {

// Tools may call in with no world running; their game time is then 0.
float GameTime() { return Engine::World::currentOrNull() ? Engine::Time::time() : 0.0f; }

}  // namespace

void HapticManager::CallHaptic(HapticTypes _hapticType) {
    if (!SaveManager::saveContainer().settings.isVibrationsOn) return;
    Engine::Haptics::Play(_hapticType);
}

void HapticManager::CallHapticOnRepeat(HapticTypes _hapticType, float repeatDelay) {
    const float now = GameTime();
    if (!(now > lastTimeUsed + repeatDelay)) return;
    lastTimeUsed = now;
    CallHaptic(_hapticType);
}

}  // namespace Brisk::Haptic
