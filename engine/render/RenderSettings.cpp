/*
 * Defines the starting values of the scene-wide lighting statics and can put them all back.
 */
#include "engine/render/RenderSettings.h"

namespace Engine {

Color RenderSettings::ambientLight{0.42f, 0.45f, 0.52f, 1};
Color RenderSettings::skyTopColor{0.28f, 0.50f, 0.85f, 1};
Color RenderSettings::skyHorizonColor{0.80f, 0.88f, 0.96f, 1};
Color RenderSettings::skyGroundColor{0.45f, 0.46f, 0.48f, 1};
float RenderSettings::shadowPlaneHeight = 0.0f;
float RenderSettings::lowDetailPixels = 60.0f;

// These values repeat the initialisers above, so a default must be changed in both places.
void RenderSettings::Reset() {
    ambientLight = {0.42f, 0.45f, 0.52f, 1};
    skyTopColor = {0.28f, 0.50f, 0.85f, 1};
    skyHorizonColor = {0.80f, 0.88f, 0.96f, 1};
    skyGroundColor = {0.45f, 0.46f, 0.48f, 1};
    shadowPlaneHeight = 0.0f;
    lowDetailPixels = 60.0f;
}

}  // namespace Engine
