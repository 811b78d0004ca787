/*
 * Keeps the global volume and passes accepted changes on to the current backend.
 */
#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace Engine {

namespace {
float g_volume = 1.0f;
}

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    // Stored before current() is called, since that may create a backend which reads this value.
    g_volume = volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
    AudioBackend::current().SetMasterVolume(g_volume);
}

}  // namespace Engine
