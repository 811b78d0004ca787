#pragma once
// The settings screen: the sound, vibration and reduce-motion switches, kept in the save
// record's settings,
// and the way to the rating pop-up ("NotationScreen", a ScreenNotation) whose rate button opens
// the game's store page.
//
// Sound works at two levels: settings.isSoundsOn gates the sound effects (SoundManager), and
// the platform's global audio volume (every sound the game plays) follows it, 1 or 0, from
// the screen's first frame and at every change. Switch changes ask for an unforced write, so
// a change within 10 s of the last write stays in memory until the next write that passes.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle keeps a Ref to its group
#include "framework/BuildSettings.h"
#include "ui/ScreenUI.h"

namespace Brisk {

class ScreenSettings : public ScreenUI {
public:
    static constexpr const char* defaultScreenName = "Settings";
    static constexpr const char* notationScreenName = "NotationScreen";

    // Authored. The switches' change events are bound to EnableSound and EnableVibration.
    Engine::Ref<Engine::UI::Toggle> toggleSound;
    Engine::Ref<Engine::UI::Toggle> toggleVibration;
    // Optional: turns the camera shake and hit flashes of play off (settings.isReduceMotionOn).
    Engine::Ref<Engine::UI::Toggle> toggleReduceMotion;
    // The store link comes from here (storeURL).
    BuildSettings buildSettings;
    // Optional buttons: one opens the rating pop-up, one hides this screen.
    Engine::Ref<Engine::UI::Button> rateUsButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    // The switches show the record's values (without raising their events) and the global
    // volume follows the sound setting.
    void InitSettings();
    void EnableSound(bool _b);
    void EnableVibration(bool _b);
    // Read at each shake and flash, so it takes effect at once; unforced write.
    void EnableReduceMotion(bool _b);
    // Opens buildSettings.storeURL, then hides the pop-up.
    void OpenRateTheGame();
    void DisplayPopupNotation(bool _b);

    // Button handlers.
    void OnClickRateUs();
    void OnClickClose();

    // A shown screen is also brought in front of its sibling screens: it is a modal card.
    void ShowScreen(bool _b) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // What Awake subscribed to, so OnDestroy removes exactly that.
    Engine::Ref<Engine::UI::Toggle> boundSound_, boundVibration_, boundReduceMotion_;
    Engine::Ref<Engine::UI::Button> boundRateUs_, boundClose_;
};

// The rating pop-up ("NotationScreen"): its rate button opens the store page through the
// settings screen on the screen manager's list, its later button closes it.
class ScreenNotation : public ScreenUI {
public:
    // Authored.
    Engine::Ref<Engine::UI::Button> rateButton;
    Engine::Ref<Engine::UI::Button> laterButton;

    // The settings screen on the live screen manager's list, or null.
    static ScreenSettings* FindSettings();

    void OnClickRate();
    void OnClickLater();

    // Brought in front of its sibling screens when shown, over the settings card.
    void ShowScreen(bool _b) override;

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::Button> boundRate_, boundLater_;
};

}  // namespace Brisk
