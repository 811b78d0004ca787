/*
 * Works out how loud a one-shot is and hands it to the current backend, after refusing a missing
 * clip or an inactive source with a warning.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

namespace Engine {

namespace {
// The negated comparison also turns NaN into 0.
float Clamp01(float v) { return !(v > 0.0f) ? 0.0f : v > 1.0f ? 1.0f : v; }
}  // namespace

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name +
                          "': PlayOneShot was called with no clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + gameObject()->name + "': cannot play '" +
                          clip->name() + "', the source is disabled or inactive");
        return;
    }
    // The source's volume is clamped before scaling: volume 2 with scale 0.5 gives 0.5, not 1, and
    // volume 0.5 with scale 3 gives 1.
    const float channel =
        mute ? 0.0f : Clamp01(Clamp01(volume) * (std::isnan(volumeScale) ? 0.0f : volumeScale));
    // The scale is passed on as received, unclamped.
    AudioBackend::current().PlayOneShot(*clip, volumeScale, channel,
                                        channel * AudioListener::volume());
}

}  // namespace Engine
