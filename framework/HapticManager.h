#pragma once
#include "engine/platform/Haptics.h"

// Haptic feedback by kind through the device's haptics, when the player's vibration setting
// (settings.isVibrationsOn of the save record) is on. Class-wide only.
//
// CallHapticOnRepeat is for calls made every frame (a finger dragging over targets): it lets
// one haptic through per repeatDelay seconds of game time, all kinds sharing one filter.
namespace Brisk::Haptic {

// The kinds the haptics package plays (Selection 0 ... HeavyImpact 6, None 7).
using HapticTypes = Engine::HapticKind;

class HapticManager {
public:
    // Game time, in seconds, of the last haptic that passed the repeat filter. It moves even
    // while vibrations are off, so switching them on does not release a burst at once. A new
    // world's clock starts again at 0, so a run that makes one sets this back to 0.
    static inline float lastTimeUsed = 0.0f;

    static void CallHaptic(HapticTypes _hapticType);
    // Nothing unless the game time is strictly past lastTimeUsed + repeatDelay.
    static void CallHapticOnRepeat(HapticTypes _hapticType, float repeatDelay);
};

}  // namespace Brisk::Haptic
