#pragma once
// The seam between game audio (clips, sources, the listener's global volume) and a device.
// One backend is current for the process: the SDL mixer in windowed runs, a recorder in
// headless runs and tests (the default).
#include <memory>
#include <string>

namespace Engine {

class AudioClip;

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Prepares the existing file at `path` for playing: fills the clip's facts (length,
    // frequency, channels, samples) and attaches whatever the backend plays from. False, with
    // the reason in *error, when the file cannot be used.
    virtual bool Load(AudioClip& clip, std::string* error) = 0;
    // Plays the clip once, overlapping whatever plays. `channelVolume` is the source's volume
    // times the scale (0..1, 0 when muted); `effectiveVolume` also carries the global volume,
    // which the backend applies through SetMasterVolume.
    virtual void PlayOneShot(const AudioClip& clip, float volumeScale, float channelVolume,
                             float effectiveVolume) = 0;
    // Volume of all output, 0..1, applied to sounds already playing too.
    virtual void SetMasterVolume(float volume) = 0;
    // The loudest output sample since the last call, 0..1 of full scale; negative when the
    // backend mixes nothing it can measure (the recorder).
    virtual float TakeOutputPeak() { return -1.0f; }

    // Distinguishes backends, so that one never plays from data another attached to a clip.
    unsigned serial() const { return serial_; }

    // The current backend: a RecordingAudioBackend until one is set.
    static AudioBackend& current();
    // Replaces the current backend (null: a fresh recorder) and hands it the global volume.
    // Returns the new current backend.
    static AudioBackend& SetCurrent(std::unique_ptr<AudioBackend> backend);

private:
    unsigned serial_;
};

}  // namespace Engine
