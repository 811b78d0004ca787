#pragma once
// The authored list of sound effects, read from content/settings/sounds.json. Code asks for
// an effect by name; several entries may share a name and then all play together.
//
//   {
//     "Li_SoundEffects": [
//       { "s_SoundEffectName": "Button", "Audio_Clip": "sounds/button.wav", "volume": 0.7 },
//       { "s_SoundEffectName": "Throw", "Audio_Clip": "sounds/throw.wav",
//         "hasVariablePitch": true, "pitchMin": 0.9, "pitchMax": 1.1,
//         "minInterval": 0.06, "maxVoices": 3 }
//     ]
//   }
//
// "Audio_Clip" is a path inside the content folder. Everything but the name is optional.
// A problem logs one warning naming the file and the field: an entry without a usable name
// is skipped; a clip that cannot be loaded leaves the entry without a clip (it plays
// nothing); any other bad value keeps its default.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
}

namespace Brisk {

struct SoundEffect {
    std::string s_SoundEffectName;
    std::shared_ptr<Engine::AudioClip> Audio_Clip;  // null: plays nothing
    float volume = 1.0f;                            // volume scale of the one-shot, 0..1
    // Authored for effects that may vary; playback does not read them.
    bool hasVariablePitch = false;
    float pitchMin = 1.0f;
    float pitchMax = 1.0f;
    // Guards against a clip restarted so often that it crackles (a burst of hits, a shower of
    // coins): a request within minInterval seconds (real time) of the entry's last start, or
    // while maxVoices of its plays are still sounding, is dropped. 0: no limit, every request
    // plays.
    float minInterval = 0.0f;
    int maxVoices = 0;
    static constexpr int kVoiceLimitMax = 16;  // the largest maxVoices kept
};

class SoundSettings {
public:
    static constexpr const char* contentFile = "settings/sounds.json";

    std::vector<SoundEffect> Li_SoundEffects;

    // Clips are loaded through the current audio backend.
    static SoundSettings FromJson(const nlohmann::json& document, const std::string& fileName);
    // An empty list (with a warning) when the file cannot be read or parsed.
    static SoundSettings FromFile(const std::string& path);
    static SoundSettings FromContent();
};

}  // namespace Brisk
