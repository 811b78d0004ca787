/*
 * Stands in for a sound device by reading file facts on Load and keeping a list of the one-shots
 * it is asked to play.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <cctype>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileInfo.h"

namespace Engine {

bool RecordingAudioBackend::Load(AudioClip& clip, std::string* error) {
    std::string ext = std::filesystem::path(clip.path()).extension().string();
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    AudioFileInfo info;
    std::string why;
    if (AudioFileInfo::Read(clip.path(), info, &why)) {
        clip.SetInfo(info.length, info.frequency, info.channels, info.samples);
        return true;
    }
    // The extension counts only after the header could not be read: a broken .wav or .ogg is an
    // error, while other types load with all facts at 0.
    if (ext == ".wav" || ext == ".ogg") {
        if (error) *error = why;
        return false;
    }
    clip.SetInfo(0, 0, 0, 0);
    return true;
}

void RecordingAudioBackend::PlayOneShot(const AudioClip& clip, float volumeScale,
                                        float /*channelVolume*/, float effectiveVolume) {
    plays_.push_back({clip.name(), volumeScale, effectiveVolume});
}

// Asking for the current backend creates a recorder if none was set, so null means another kind is
// in place.
RecordingAudioBackend* RecordingAudioBackend::current() {
    return dynamic_cast<RecordingAudioBackend*>(&AudioBackend::current());
}

}  // namespace Engine
