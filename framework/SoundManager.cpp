/*
 * Plays named effects through a single audio source and holds back entries that restart too soon.
 * A request goes from the static PlaySoundEffect to the live Instance, walks the settings list and
 * passes matching entries that have a clip through Admit, which keeps their timing in voices_
 * under the list's own indices. Awake claims Instance and finds or adds the source, so requests
 * made before it are dropped.
 */
#include "framework/SoundManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "framework/SaveManager.h"

namespace Brisk {
namespace {
// One warning per stretch without a manager, not one per sound asked for.
bool g_warnedNoManager = false;
}  // namespace

void SoundManager::PlaySoundEffect(const std::string& _SoundName) {
    if (!SaveManager::saveContainer().settings.isSoundsOn) return;
    SoundManager* manager = Instance.get();
    if (!manager) {
        if (!g_warnedNoManager)
            Engine::Debug::LogWarning("No SoundManager: sound effect \"" + _SoundName +
                                      "\" (and any other until one exists) is not played");
        g_warnedNoManager = true;
        return;
    }
    Engine::AudioSource* source = manager->AuS_SoundsEffects.get();
    if (!source) {  // set at creation, so it has been destroyed since
        Engine::Debug::LogWarning("SoundManager on '" + manager->name() +
                                  "' has lost its audio source; \"" + _SoundName +
                                  "\" is not played");
        return;
    }
    const auto& effects = manager->soundSettings.Li_SoundEffects;
    // Admit indexes voices_ by list position, so the sizes must agree. Rebuilding also forgets all
    // earlier starts.
    if (manager->voices_.size() != effects.size()) manager->voices_.assign(effects.size(), {});
    const float now = Engine::Time::realtimeSinceStartup();
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const SoundEffect& effect = effects[i];
        // Entries without a clip were reported when the settings were read.
        if (effect.s_SoundEffectName == _SoundName && effect.Audio_Clip &&
            manager->Admit(i, effect, now))
            source->PlayOneShot(effect.Audio_Clip.get(), effect.volume);
    }
}

bool SoundManager::Admit(std::size_t index, const SoundEffect& effect, float now) {
    Voices& v = voices_[index];
    // lastStart begins at minus infinity, so an entry's first request passes whatever the
    // interval.
    if (effect.minInterval > 0.0f && now - v.lastStart < effect.minInterval) return false;
    if (effect.maxVoices > 0) {
        // ends has kVoiceLimitMax slots; the clamp keeps a larger maxVoices set from code inside
        // the array.
        const int limit = std::min(effect.maxVoices, SoundEffect::kVoiceLimitMax);
        // A free slot is one whose play has ended; the earliest-ending one is taken.
        int slot = 0;
        for (int k = 1; k < limit; ++k)
            if (v.ends[k] < v.ends[slot]) slot = k;
        // With maxVoices 2 and a 0.5 s clip, starts at 10.0 and 10.1 end at 10.5 and 10.6. A
        // request at 10.3 finds the earliest end still ahead and is dropped; one at 10.5 reuses
        // that slot. A dropped request returns before anything is written.
        if (v.ends[slot] > now) return false;
        v.ends[slot] = now + effect.Audio_Clip->length();
    }
    v.lastStart = now;
    return true;
}

void SoundManager::PlaySoundUIButton() { PlaySoundEffect("Button"); }

void SoundManager::Awake() {
    if (Instance && Instance.get() != this) {
        Engine::Destroy(this);
        return;
    }
    Instance = this;
    g_warnedNoManager = false;
    if (!AuS_SoundsEffects) {
        Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
        AuS_SoundsEffects = source ? source : gameObject()->AddComponent<Engine::AudioSource>();
    }
}

void SoundManager::OnDestroy() {
    // A duplicate that Awake turned away also ends here; the comparison keeps it from clearing the
    // surviving manager's Instance.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Brisk
