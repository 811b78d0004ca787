#pragma once
// Builders of the game's screens, one per screen, each in ui/layouts/. A builder creates its
// screen under `canvas` (the interface's full-screen root), wires every authored field of the
// screen component, and returns the component. It does not show or hide anything: the screen
// manager switches screens once the scene starts.
//
// Shared shape of a screen object:
//   <screen object>   RectTransform stretched over the canvas, the screen component
//     "Parent"        the content node ScreenUI shows and hides, stretched likewise
//       "Safe"        a SafeArea; everything that must clear the notch sits in here
//
// Every builder reads its texts from the localisation ids or the authored content the screen
// uses, its colours and sizes from ui/Style.h, and its pictures from ui/Pictures.h (or from
// content/ files). Builders are called inside a World::BuildScope, so the screens wake
// together with the manager that lists them.
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/BuildSettings.h"
#include "framework/GameSettings.h"

namespace Brisk {

class ScreenUI;
class StartScreen;
class ScreenEnd;
class ScreenFade;
class ScreenHUDHigh;
class ScreenHUDLow;
class ScreenSettings;
class TikTokUIGestion;
class DebugConsole;

// The authored records the screens read.
struct InterfaceSettings {
    BuildSettings build;
    GameSettings game;
};

namespace Layouts {

// A screen object of the shared shape above, with "Parent" and its "Safe" child.
Engine::UI::RectTransform* MakeScreenObject(const char* objectName,
                                            Engine::UI::RectTransform* canvas);
// The screen's "Safe" node.
Engine::UI::RectTransform* Safe(const ScreenUI* screen);

// A screen object with `T` on it, named `screenName` for the screen manager.
template <class T>
T* MakeScreen(const char* objectName, const char* screenName, Engine::UI::RectTransform* canvas) {
    T* screen = MakeScreenObject(objectName, canvas)->gameObject()->template AddComponent<T>();
    screen->screenName = screenName;
    return screen;
}

StartScreen* BuildStartScreen(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
ScreenEnd* BuildEndScreen(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
ScreenFade* BuildFadeScreen(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
// "HUDHigh": bar, world steps, virtual stick and twin joysticks.
ScreenHUDHigh* BuildHUDHigh(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
// "HUDLow": the coin counter and its pool of flying coin pieces.
ScreenHUDLow* BuildHUDLow(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
// "Settings" with its gear button's target, and the "NotationScreen" pop-up it opens.
ScreenSettings* BuildSettingsScreen(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
ScreenUI* BuildNotationScreen(Engine::UI::RectTransform* canvas, const InterfaceSettings& s);
// Confetti over the end screen's card after a win, falling in from the top of `parent`.
void BuildWinConfetti(Engine::UI::RectTransform* parent);
// The testers' cheats panel (hidden, over every screen) and its hidden button in the start
// screen's bottom-left corner, which opens it after more than ten presses.
DebugConsole* BuildDebugConsole(Engine::UI::RectTransform* canvas, StartScreen* startScreen);
// The live-stream overlay (not a screen: it has no name and takes no input).
TikTokUIGestion* BuildLiveStreamOverlay(Engine::UI::RectTransform* canvas,
                                        const InterfaceSettings& s);

}  // namespace Layouts
}  // namespace Brisk
