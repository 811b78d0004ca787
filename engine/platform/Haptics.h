#pragma once
// Haptic feedback by kind. The kinds and their numbers are those of the game's haptic calls.
// The client is a HapticsRecorder (desktop, headless runs, tests) until a device client is
// installed.
#include <memory>

namespace Engine {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

const char* ToString(HapticKind kind);

class HapticsClient;

class Haptics {
public:
    // Passes the kind on unchanged to the client.
    static void Play(HapticKind kind);

    static HapticsClient& client();
    // Null: back to a fresh recorder. Returns the new client.
    static HapticsClient& SetClient(std::unique_ptr<HapticsClient> client);
};

}  // namespace Engine
