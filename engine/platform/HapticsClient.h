#pragma once
// The platform side of Haptics: plays one haptic of a kind on the device's haptic engine,
// never falling back to a plain vibration.
#include "engine/platform/Haptics.h"

namespace Engine {

class HapticsClient {
public:
    virtual ~HapticsClient() = default;
    virtual void Play(HapticKind kind) = 0;
};

}  // namespace Engine
