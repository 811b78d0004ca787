/*
 * Connects the settings card and its rating pop-up to the save record, the audio listener and the
 * store page. A switch change runs one handler, which writes the record first and then asks for a
 * save; the sound switch also moves the global volume. Stored values flow the other way once, in
 * Start, after Awake has subscribed the handlers. The two screens reach each other through
 * UIManager: the settings card shows the pop-up by name, and the pop-up looks up the settings
 * screen in the manager's list to open the store.
 */
#include "ui/ScreenSettings.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Services.h"
#include "framework/SaveManager.h"
#include "framework/SoundManager.h"
#include "ui/UIManager.h"

namespace Brisk {

namespace {

void ApplyGlobalVolume(bool soundsOn) { Engine::AudioListener::SetVolume(soundsOn ? 1.0f : 0.0f); }

void ButtonSound() { SoundManager::PlaySoundEffect("Button"); }

// Only showing reorders the siblings; a hide leaves the order alone, so a closing screen never
// jumps over the others.
void BringToFront(ScreenUI& screen, bool shown) {
    if (shown) screen.transform()->SetAsLastSibling();
}

}  // namespace

void ScreenSettings::Awake() {
    ScreenUI::Awake();
    // The authored references are public and could be reassigned later, so the subscribed objects
    // are copied first and both Add and Remove go through the copies.
    boundSound_ = toggleSound;
    boundVibration_ = toggleVibration;
    boundReduceMotion_ = toggleReduceMotion;
    boundRateUs_ = rateUsButton;
    boundClose_ = closeButton;
    if (auto* t = boundSound_.get()) t->onValueChanged.Add(this, &ScreenSettings::EnableSound);
    if (auto* t = boundVibration_.get())
        t->onValueChanged.Add(this, &ScreenSettings::EnableVibration);
    if (auto* t = boundReduceMotion_.get())
        t->onValueChanged.Add(this, &ScreenSettings::EnableReduceMotion);
    if (auto* b = boundRateUs_.get()) b->onClick.Add(this, &ScreenSettings::OnClickRateUs);
    if (auto* b = boundClose_.get()) b->onClick.Add(this, &ScreenSettings::OnClickClose);
}

void ScreenSettings::Start() { InitSettings(); }

void ScreenSettings::ShowScreen(bool _b) {
    BringToFront(*this, _b);
    ScreenUI::ShowScreen(_b);
}

void ScreenSettings::OnDestroy() {
    // Mirrors Awake handler by handler. A widget that no longer resolves is skipped, as is one
    // that was never authored.
    if (auto* t = boundSound_.get()) t->onValueChanged.Remove(this, &ScreenSettings::EnableSound);
    if (auto* t = boundVibration_.get())
        t->onValueChanged.Remove(this, &ScreenSettings::EnableVibration);
    if (auto* t = boundReduceMotion_.get())
        t->onValueChanged.Remove(this, &ScreenSettings::EnableReduceMotion);
    if (auto* b = boundRateUs_.get()) b->onClick.Remove(this, &ScreenSettings::OnClickRateUs);
    if (auto* b = boundClose_.get()) b->onClick.Remove(this, &ScreenSettings::OnClickClose);
}

void ScreenSettings::InitSettings() {
    const SaveContainer::Settings& settings = SaveManager::saveContainer().settings;
    // Showing the stored values is not a change: no event, so no write is asked for.
    if (auto* t = toggleSound.get()) t->SetIsOnWithoutNotify(settings.isSoundsOn);
    if (auto* t = toggleVibration.get()) t->SetIsOnWithoutNotify(settings.isVibrationsOn);
    if (auto* t = toggleReduceMotion.get()) t->SetIsOnWithoutNotify(settings.isReduceMotionOn);
    // Applied by hand because the silent set above does not run EnableSound; it also works when no
    // sound switch is authored.
    ApplyGlobalVolume(settings.isSoundsOn);
}

void ScreenSettings::EnableSound(bool _b) {
    // The record is updated before Save so that the write, whenever it passes, carries the new
    // value.
    SaveManager::saveContainer().settings.isSoundsOn = _b;
    ApplyGlobalVolume(_b);
    SaveManager::Save(false);
}

void ScreenSettings::EnableVibration(bool _b) {
    // The haptics read the record on every call, so this takes effect before any write.
    SaveManager::saveContainer().settings.isVibrationsOn = _b;
    SaveManager::Save(false);
}

void ScreenSettings::EnableReduceMotion(bool _b) {
    SaveManager::saveContainer().settings.isReduceMotionOn = _b;
    SaveManager::Save(false);
}

// Called by the pop-up's rate button, so the screen hidden here is the pop-up and the settings
// card stays as it was.
void ScreenSettings::OpenRateTheGame() {
    Engine::Services::OpenURL(buildSettings.storeURL);
    DisplayPopupNotation(false);
}

void ScreenSettings::DisplayPopupNotation(bool _b) {
    UIManager::StaticShowScreen(_b, notationScreenName);
}

void ScreenSettings::OnClickRateUs() {
    ButtonSound();
    DisplayPopupNotation(true);
}

void ScreenSettings::OnClickClose() {
    ButtonSound();
    UIManager::StaticShowScreen(false, screenName);
}

// The first match in list order wins. An empty entry casts to null and is passed over, and callers
// must handle a null result.
ScreenSettings* ScreenNotation::FindSettings() {
    UIManager* manager = UIManager::Instance.get();
    if (!manager) return nullptr;
    for (const auto& screen : manager->screens)
        if (auto* settings = dynamic_cast<ScreenSettings*>(screen.get())) return settings;
    return nullptr;
}

void ScreenNotation::Awake() {
    ScreenUI::Awake();
    boundRate_ = rateButton;
    boundLater_ = laterButton;
    if (auto* b = boundRate_.get()) b->onClick.Add(this, &ScreenNotation::OnClickRate);
    if (auto* b = boundLater_.get()) b->onClick.Add(this, &ScreenNotation::OnClickLater);
}

void ScreenNotation::ShowScreen(bool _b) {
    BringToFront(*this, _b);
    ScreenUI::ShowScreen(_b);
}

void ScreenNotation::OnDestroy() {
    if (auto* b = boundRate_.get()) b->onClick.Remove(this, &ScreenNotation::OnClickRate);
    if (auto* b = boundLater_.get()) b->onClick.Remove(this, &ScreenNotation::OnClickLater);
}

void ScreenNotation::OnClickRate() {
    ButtonSound();
    if (ScreenSettings* settings = FindSettings()) {
        settings->OpenRateTheGame();
        return;
    }
    // OpenRateTheGame would have hidden the pop-up; without a settings screen it has to close
    // itself, or the tap would leave it standing.
    Engine::Debug::LogWarning("\"" + screenName +
                              "\": no settings screen on the screen manager's list; the store "
                              "page is not opened");
    UIManager::StaticShowScreen(false, screenName);
}

void ScreenNotation::OnClickLater() {
    ButtonSound();
    UIManager::StaticShowScreen(false, screenName);
}

}  // namespace Brisk
