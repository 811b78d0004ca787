#include "framework/SoundManager.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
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
    for (const SoundEffect& effect : manager->soundSettings.Li_SoundEffects)
        // Entries without a clip were reported when the settings were read.
        if (effect.s_SoundEffectName == _SoundName && effect.Audio_Clip)
            source->PlayOneShot(effect.Audio_Clip.get(), effect.volume);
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
    if (Instance.get() == this) Instance.reset();
}

}  // namespace Brisk
