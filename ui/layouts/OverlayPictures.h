#pragma once
// Pictures of the live-stream overlay, drawn once into small textures (cached): viewer
// avatars, simple faces on coloured discs that vary with the index, and a laughing face for
// the laughter effect. Drawn in colour: leave the Image tint white.
#include "engine/ui/Sprite.h"

namespace Brisk::OverlayPictures {

// Avatar `index` (any number; the looks repeat after a few hundred).
Engine::UI::Sprite Avatar(int index);
// A yellow face laughing with its eyes shut.
Engine::UI::Sprite LaughFace();

}  // namespace Brisk::OverlayPictures
