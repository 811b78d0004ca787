#pragma once
// The audio backend of windowed runs: SDL_mixer plays one-shots on a pool of channels, and its
// master volume is the listener's global volume. Clips are decoded (WAV, Ogg Vorbis) into the
// device's format when they load. The mix goes through a limiter before the device (see
// MixLimiter), so sounds that overlap are turned down together instead of clipping.
//
// One mixer can be open at a time (SDL_mixer's state is process-wide).
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixLimiter.h"
#include "engine/audio/OutputMeter.h"

namespace Engine {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kDefaultChannels = 32;  // one-shots that can overlap

    // Opens the default audio device; null, with a one-line reason in *error, when there is
    // no device (the caller then keeps the recording backend) or a mixer is already open.
    static std::unique_ptr<SdlAudio> Open(std::string* error, int channels = kDefaultChannels);
    ~SdlAudio() override;

    bool Load(AudioClip& clip, std::string* error) override;
    // A clip loaded by another backend is decoded on its first play here. With every channel
    // busy the one-shot is dropped.
    void PlayOneShot(const AudioClip& clip, float volumeScale, float channelVolume,
                     float effectiveVolume) override;
    void SetMasterVolume(float volume) override;
    // Measured on the mixed stream after the master volume, as the device receives it.
    float TakeOutputPeak() override;

    int frequency() const { return frequency_; }
    int deviceChannels() const { return deviceChannels_; }

private:
    SdlAudio() = default;
    std::shared_ptr<void> Decode(const std::string& path, std::string* error) const;

    int frequency_ = 0, deviceChannels_ = 0, bytesPerSample_ = 2;
    // The device takes signed 16-bit samples: the mix is limited and metered.
    bool metered_ = false;
    // Channel volumes' scale before the limiter gives it back.
    float headroom() const { return metered_ ? MixLimiter::kHeadroom : 1.0f; }
    MixLimiter limiter_;
    OutputMeter meter_;
};

}  // namespace Engine
