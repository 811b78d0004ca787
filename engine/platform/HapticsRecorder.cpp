#include "engine/platform/HapticsRecorder.h"

#include <cstdio>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Engine {

HapticsRecorder::HapticsRecorder() { played_.reserve(kKept); }

void HapticsRecorder::Play(HapticKind kind) {
    int frame = World::currentOrNull() ? Time::frameCount() : 0;
    if (played_.size() == kKept)
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kKept / 2));
    played_.push_back({kind, frame});
    ++total_;
    // Composed on the stack: haptics play from contact callbacks, every frame in a busy scene.
    char line[64];
    const int n = std::snprintf(line, sizeof line, "Haptic: %s", ToString(kind));
    Debug::LogVerbose(std::string_view(line, n > 0 ? static_cast<size_t>(n) : 0));
}

HapticsRecorder* HapticsRecorder::current() {
    return dynamic_cast<HapticsRecorder*>(&Haptics::client());
}

}  // namespace Engine
