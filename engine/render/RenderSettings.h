#pragma once
// Scene-wide lighting: the ambient light, the sky gradient that cameras clearing to the sky
// draw, and the plane that receives the ground shadow.
#include "engine/Color.h"

namespace Engine {

class RenderSettings {
public:
    // Added to every lit surface, times its colour.
    static Color ambientLight;
    // Sky gradient: zenith, horizon, and below the horizon.
    static Color skyTopColor;
    static Color skyHorizonColor;
    static Color skyGroundColor;
    // Shadows are cast onto the horizontal plane at this height (world units), where it
    // lies on shadow-receiving renderers.
    static float shadowPlaneHeight;
    // Meshes with a low-detail copy use it when their bounds are less than this many pixels
    // across on screen, its own coarser copy below half that (0: never).
    static float lowDetailPixels;
    static void Reset();
};

}  // namespace Engine
