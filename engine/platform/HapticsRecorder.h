#pragma once
// The haptics client of desktops, headless runs and tests: there is no haptic engine, so each
// haptic is recorded (for tests) and logged at the plain log level.
#include <vector>

#include "engine/platform/HapticsClient.h"

namespace Engine {

class HapticsRecorder : public HapticsClient {
public:
    struct Played {
        HapticKind kind;
        int frame;  // Time::frameCount when played; 0 outside a world
    };

    void Play(HapticKind kind) override;

    const std::vector<Played>& played() const { return played_; }
    void Clear() { played_.clear(); }

    // The current haptics client when it is a recorder, else null.
    static HapticsRecorder* current();

private:
    std::vector<Played> played_;
};

}  // namespace Engine
