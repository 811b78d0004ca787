#pragma once
// The audio backend of the browser: Web Audio plays one-shots, each through its own gain into
// a master gain that is the listener's global volume. Clips are read from the page's file
// system and decoded by the browser (WAV, Ogg Vorbis) when they load; a one-shot asked for
// before its clip has finished decoding is dropped. Browsers keep audio suspended until the
// player first touches the page, so the first touch or click resumes it.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class WebAudio : public AudioBackend {
public:
    // Null, with the reason in *error, when the browser has no Web Audio.
    static std::unique_ptr<WebAudio> Open(std::string* error);
    ~WebAudio() override;

    bool Load(AudioClip& clip, std::string* error) override;
    void PlayOneShot(const AudioClip& clip, float volumeScale, float channelVolume,
                     float effectiveVolume) override;
    void SetMasterVolume(float volume) override;

private:
    WebAudio() = default;
};

}  // namespace Engine
