#pragma once
// The audio backend of headless runs and tests: plays nothing and records every one-shot, so
// tests can read which sounds a piece of code played and how loud.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string clip;           // the clip's name
        float volumeScale = 1;      // as passed to PlayOneShot
        float effectiveVolume = 0;  // source volume x scale x global volume; 0 when muted
    };

    // Checks the file and reads its length from the header (WAV, Ogg Vorbis); other
    // extensions load with an unknown length, since a decoder may still know them.
    bool Load(AudioClip& clip, std::string* error) override;
    void PlayOneShot(const AudioClip& clip, float volumeScale, float channelVolume,
                     float effectiveVolume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    const std::vector<Play>& plays() const { return plays_; }
    float masterVolume() const { return masterVolume_; }
    void Clear() { plays_.clear(); }

    // The current backend when it is a recorder, else null.
    static RecordingAudioBackend* current();

private:
    std::vector<Play> plays_;
    float masterVolume_ = 1;
};

}  // namespace Engine
