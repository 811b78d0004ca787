/*
 * Keeps the screen's size, density and safe area in file-level variables that the setters change
 * and the getters return as they are. The safe area is stored rather than worked out on read, so a
 * new size or new insets rebuild it through Inset. An area given to SetSafeArea lasts only until
 * the next such rebuild, so it has to be set after the resolution.
 */
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = Screen::kDefaultDpi;
Rect g_safe{0, 0, static_cast<float>(Screen::kDefaultWidth),
            static_cast<float>(Screen::kDefaultHeight)};
ScreenInsets g_insets;

// At 1080 x 1920 with top 100 and bottom 50 this gives (0, 50, 1080, 1770); insets that leave no
// width or height give the whole screen.
Rect Inset(int width, int height) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    Rect r(g_insets.left, g_insets.bottom, w - g_insets.left - g_insets.right,
           h - g_insets.bottom - g_insets.top);
    if (r.width <= 0 || r.height <= 0) return Rect(0, 0, w, h);
    return r;
}
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
Rect Screen::safeArea() { return g_safe; }

ScreenOrientation Screen::orientation() {
    return g_height >= g_width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetResolution(int width, int height) {
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
    g_safe = Inset(g_width, g_height);
}

void Screen::SetSimulatedInsets(const ScreenInsets& insets) {
    g_insets = insets;
    g_safe = Inset(g_width, g_height);
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0) g_dpi = dpi;
}

void Screen::SetSafeArea(const Rect& area) {
    g_safe =
        area.Intersection(Rect(0, 0, static_cast<float>(g_width), static_cast<float>(g_height)));
}

void Screen::Reset() {
    // Cleared first, because SetResolution builds the safe area from the insets.
    g_insets = {};
    SetResolution(kDefaultWidth, kDefaultHeight);
    g_dpi = kDefaultDpi;
}

}  // namespace Engine
