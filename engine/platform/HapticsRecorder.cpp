#include "engine/platform/HapticsRecorder.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Engine {

void HapticsRecorder::Play(HapticKind kind) {
    int frame = World::currentOrNull() ? Time::frameCount() : 0;
    played_.push_back({kind, frame});
    Debug::LogVerbose(std::string("Haptic: ") + ToString(kind));
}

HapticsRecorder* HapticsRecorder::current() {
    return dynamic_cast<HapticsRecorder*>(&Haptics::client());
}

}  // namespace Engine
