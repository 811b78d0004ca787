#pragma once
// The display the game draws to: size in pixels, density, the safe area (the part not covered
// by notches and rounded corners) and orientation. The window backend sets these when the
// window opens or is resized; headless runs keep a portrait phone's 1080 x 1920 at 440 dpi
// unless the executable is given another size.
#include "engine/render/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct ScreenInsets {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 440.0f;

    // Drawable size in pixels (on a high-DPI display, more than the window's points).
    static int width();
    static int height();
    // Pixels per inch.
    static float dpi();
    // In pixels, origin bottom-left; the whole screen when the device reports no insets.
    static Rect safeArea();
    // Portrait when the screen is at least as tall as it is wide.
    static ScreenOrientation orientation();

    // Set by the window backend (or a test). The safe area is clipped to the screen; setting
    // the resolution resets it to the whole screen.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    // Insets in pixels kept clear of every resolution set from now on, as a phone's notch and
    // home bar would (for looking at layouts on a desktop); zero insets: none.
    static void SetSimulatedInsets(const ScreenInsets& insets);
    // Back to the headless defaults.
    static void Reset();
};

}  // namespace Engine
