#pragma once
// Pictures the interface draws without image files: shapes rendered once into small textures
// with anti-aliased edges (white, so an Image's colour tints them) and cached by their
// parameters. A shape made for a rect of a given size keeps its corners round at that size;
// pass the widget's size in canvas units.
//
//   image->sprite = Pictures::RoundedRect({600, 140}, 40);
//   image->color = Style::panel;
#include "engine/Vector2.h"
#include "engine/ui/Sprite.h"

namespace Brisk::Pictures {

// A rectangle of `size` canvas units with corners of `radius` units.
Engine::UI::Sprite RoundedRect(const Engine::Vector2& size, float radius);
// A filled disc.
Engine::UI::Sprite Circle();
// A circle outline whose line is `thickness` of the radius (0..1).
Engine::UI::Sprite Ring(float thickness);
// A heart.
Engine::UI::Sprite Heart();
// A coin: a gold disc with a rim and a raised star (drawn in colour; leave the tint white).
Engine::UI::Sprite Coin();
// A gear wheel with a hole.
Engine::UI::Sprite Gear();
// A five-pointed star.
Engine::UI::Sprite Star();

}  // namespace Brisk::Pictures
