#pragma once
// The settings screen's own icons, white on transparent so an Image's colour tints them,
// drawn once into square textures and shared.
#include "engine/ui/Sprite.h"

namespace Brisk::SettingsPictures {

// A loudspeaker with two sound waves.
Engine::UI::Sprite Speaker();
// A phone outline with short shake marks on both sides.
Engine::UI::Sprite Vibration();
// A ball with three speed lines trailing behind it (the reduce-motion switch).
Engine::UI::Sprite Motion();
// An X of two crossed bars with round ends (a close button).
Engine::UI::Sprite Cross();

}  // namespace Brisk::SettingsPictures
