#pragma once
// Small builders the screen layouts share: labels, pill buttons and pictures placed in one
// call, so each layout reads as a list of what is on screen.
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Brisk::Layouts {

struct LabelStyle {
    float size = 64;
    Engine::Color color{1, 1, 1, 1};
    Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter;
    bool bold = false;
    // A dark copy drawn this many units lower-right, for text over the game view (0: none).
    float shadow = 0;
};

// A label filling a rect placed at `anchor` of `parent` with `position` and `size`. With a
// shadow, the shadow is a child of the label drawn first and follows its text every frame.
Engine::UI::Text* Label(Engine::UI::RectTransform* parent, const std::string& name,
                        const Engine::Vector2& anchor, const Engine::Vector2& position,
                        const Engine::Vector2& size, const std::string& text,
                        const LabelStyle& style = {});

// An image of `sprite` (plain colour when empty) on the existing rect `rt`; it lets pointers
// through unless told otherwise.
Engine::UI::Image* AddImage(Engine::UI::RectTransform* rt, const Engine::UI::Sprite& sprite,
                            const Engine::Color& color = {1, 1, 1, 1}, bool takesPointers = false);

// An image of `sprite` (plain colour when empty) placed like Label.
Engine::UI::Image* Picture(Engine::UI::RectTransform* parent, const std::string& name,
                           const Engine::Vector2& anchor, const Engine::Vector2& position,
                           const Engine::Vector2& size, const Engine::UI::Sprite& sprite,
                           const Engine::Color& color = {1, 1, 1, 1});

// A rounded button of `color` with a centred bold caption; the caption is the object's
// "Caption" child.
Engine::UI::Button* PillButton(Engine::UI::RectTransform* parent, const std::string& name,
                               const Engine::Vector2& anchor, const Engine::Vector2& position,
                               const Engine::Vector2& size, const Engine::Color& color,
                               const std::string& caption, float captionSize = 64);

// A text label's caption child as made by PillButton.
Engine::UI::Text* Caption(Engine::UI::Button* button);

}  // namespace Brisk::Layouts
