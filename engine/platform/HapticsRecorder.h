#pragma once
// The haptics client of desktops, headless runs and tests: there is no haptic engine, so each
// haptic is recorded (for tests) and logged at the plain log level. The record keeps the latest
// kKept haptics in storage taken once, so a long session neither grows it nor allocates when a
// contact plays one.
#include <cstddef>
#include <vector>

#include "engine/platform/HapticsClient.h"

namespace Engine {

class HapticsRecorder : public HapticsClient {
public:
    struct Played {
        HapticKind kind;
        int frame;  // Time::frameCount when played; 0 outside a world
    };

    static constexpr std::size_t kKept = 4096;

    HapticsRecorder();
    void Play(HapticKind kind) override;

    // The latest haptics, oldest first (at most kKept; the oldest half goes when it is full).
    const std::vector<Played>& played() const { return played_; }
    // Every haptic played since the last Clear, also those no longer kept.
    std::size_t total() const { return total_; }
    void Clear() {
        played_.clear();
        total_ = 0;
    }

    // The current haptics client when it is a recorder, else null.
    static HapticsRecorder* current();

private:
    std::vector<Played> played_;
    std::size_t total_ = 0;
};

}  // namespace Engine
