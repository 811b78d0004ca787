#pragma once
// Plays the authored sound effects by name on one audio source, when the player's sound
// setting (settings.isSoundsOn of the save record) is on.
//
// One manager lives at a time: a second one created while the first is alive removes itself
// at the end of the frame. Callers use the class-wide PlaySoundEffect and need no reference.
#include <string>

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
};

}  // namespace Brisk
