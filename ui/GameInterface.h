#pragma once
// The game's whole interface in one call: a canvas over the 3D view holding every screen in
// draw order (later ones on top: the top HUD, the live-stream overlay, the start and end
// screens, the coin HUD, settings and its rating pop-up, and the fade above everything), and
// the screen manager listing them. Authored curves come from content/interface/curves.json.
//
// Call it inside the game scene's builder (a World build scope), after the spine.
#include <string>
#include <string_view>

#include "engine/AnimationCurve.h"
#include "ui/ScreenLayouts.h"

namespace Brisk {

class UIManager;

// The settings records of content/settings, read once.
InterfaceSettings InterfaceSettingsFromContent();

UIManager* BuildGameInterface(const InterfaceSettings& settings);

// A curve of content/interface/curves.json by name; `fallback` (with one warning naming the
// file and curve) when the file or the curve cannot be read.
Engine::AnimationCurve InterfaceCurve(const std::string& name,
                                      const Engine::AnimationCurve& fallback);
// The same from the file's text.
Engine::AnimationCurve InterfaceCurveFromText(std::string_view text, const std::string& name,
                                              const Engine::AnimationCurve& fallback);

}  // namespace Brisk
