#pragma once
// A sprite or a plain colour filling the widget's rect, optionally only partly (health bars,
// cooldown wheels, timers).
//
// Filled images show fillAmount (0..1) of the picture: Horizontal from the Left or Right edge,
// Vertical from the Bottom or Top edge, Radial360 as a wedge swept from the middle of the
// fillOrigin edge, clockwise unless told otherwise. The wedge's angle is measured in the
// picture's own square space, so a quarter fill is exactly one quadrant of any rect.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills use Left or Right (others read as Left), Vertical ones Bottom or Top
// (others read as Bottom); Radial360 starts at any of the four.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Shrinks the picture to the sprite's aspect ratio inside the rect, placed by the pivot.
    bool preserveAspect = false;

    // The rect's size becomes the sprite's size in pixels (taken as canvas units).
    void SetNativeSize();

    // Where the picture goes inside `rect` (the aspect-fitted part when preserveAspect).
    Rect PictureRect(const Rect& rect) const;
    void Draw(const DrawArgs& args) override;

private:
    void DrawRadial(const Rect& rect, const Color& color, float amount) const;
};

}  // namespace Engine::UI
