#pragma once
// Plays the authored sound effects by name on one audio source, when the player's sound
// setting (settings.isSoundsOn of the save record) is on.
//
// An entry may limit how often it restarts (minInterval, maxVoices in SoundSettings), so a
// burst of requests does not stack one clip on itself until it crackles.
//
// One manager lives at a time: a second one created while the first is alive removes itself
// at the end of the frame. Callers use the class-wide PlaySoundEffect and need no reference.
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioSource.h"
#include "framework/SoundSettings.h"

namespace Brisk {

class SoundManager : public Engine::Behaviour {
public:
    static inline Engine::Ref<SoundManager> Instance;

    // The one source that plays every effect (authored). When it is not set, the manager
    // uses the audio source on its own object, adding one if there is none.
    Engine::Ref<Engine::AudioSource> AuS_SoundsEffects;
    SoundSettings soundSettings;  // authored

    // Every effect of that name plays once, overlapping, at its volume, in list order. Sounds
    // off, or no entry of that name: nothing plays.
    static void PlaySoundEffect(const std::string& _SoundName);
    // Bound to interface buttons.
    void PlaySoundUIButton();

    void Awake() override;
    void OnDestroy() override;

private:
    // Per entry of the list: when it last started and when its plays still sounding end, in
    // real seconds since start-up. Sized to the list when it changes size, so plays allocate
    // nothing.
    struct Voices {
        float lastStart = -std::numeric_limits<float>::infinity();
        std::array<float, SoundEffect::kVoiceLimitMax> ends{};
    };
    // Whether the entry may start now; notes the start when it may.
    bool Admit(std::size_t index, const SoundEffect& effect, float now);
    std::vector<Voices> voices_;
};

}  // namespace Brisk
