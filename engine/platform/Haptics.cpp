/*
 * Routes haptic calls to one process-wide client held by Slot(), installing a recorder on first
 * use if nothing was set.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/HapticsClient.h"
#include "engine/platform/HapticsRecorder.h"

namespace Engine {

namespace {
std::unique_ptr<HapticsClient>& Slot() {
    // Created at the first call, so static initialisers elsewhere can use it.
    static std::unique_ptr<HapticsClient> client;
    return client;
}
}  // namespace

const char* ToString(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return "Selection";
        case HapticKind::Success:
            return "Success";
        case HapticKind::Warning:
            return "Warning";
        case HapticKind::Failure:
            return "Failure";
        case HapticKind::LightImpact:
            return "LightImpact";
        case HapticKind::MediumImpact:
            return "MediumImpact";
        case HapticKind::HeavyImpact:
            return "HeavyImpact";
        case HapticKind::None:
            return "None";
    }
    // Reached by values cast from outside the enum, such as 9.
    return "Unknown";
}

void Haptics::Play(HapticKind kind) { client().Play(kind); }

HapticsClient& Haptics::client() {
    if (!Slot()) SetClient(nullptr);
    return *Slot();
}

HapticsClient& Haptics::SetClient(std::unique_ptr<HapticsClient> client) {
    // The former client is destroyed here, so references obtained earlier dangle. The slot is not
    // left empty, which client() relies on.
    Slot() = client ? std::move(client) : std::make_unique<HapticsRecorder>();
    return *Slot();
}

}  // namespace Engine
