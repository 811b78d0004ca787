#pragma once
// Haptics in a browser: the vibration API is the only haptic a web page has, so each kind is a
// short vibration pattern of its own strength. Browsers without it (iOS Safari, desktops) stay
// silent.
#include "engine/platform/HapticsClient.h"

namespace Engine {

class WebHaptics : public HapticsClient {
public:
    void Play(HapticKind kind) override;
    // Whether the browser has navigator.vibrate.
    static bool IsAvailable();
};

}  // namespace Engine
