#pragma once
// A component that plays clips. One-shots overlap: each PlayOneShot starts the clip again
// without stopping the ones still playing.
#include "engine/Component.h"

namespace Engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    float volume = 1.0f;  // 0..1
    bool mute = false;    // plays silently

    // Plays the clip once at volume x volumeScale (both kept within 0..1 together) times the
    // global volume. A missing clip, or a source that is disabled or on an inactive object,
    // plays nothing and logs a warning.
    void PlayOneShot(const AudioClip* clip, float volumeScale = 1.0f);
};

}  // namespace Engine
