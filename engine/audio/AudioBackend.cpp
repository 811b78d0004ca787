/*
 * Owns the process's one current backend and creates a recorder when it is first needed and none
 * was set.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace Engine {

namespace {
// Starts at 1 because a clip's tag of 0 means that no data is attached.
unsigned g_nextSerial = 1;

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

AudioBackend::AudioBackend() : serial_(g_nextSerial++) {}
AudioBackend::~AudioBackend() = default;

AudioBackend& AudioBackend::current() {
    if (!Slot()) SetCurrent(nullptr);
    return *Slot();
}

AudioBackend& AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    // Destroys the previous backend, so references obtained from current() earlier become invalid.
    Slot() = std::move(backend);
    Slot()->SetMasterVolume(AudioListener::volume());
    return *Slot();
}

}  // namespace Engine
