#pragma once
// Faces drawn at run time onto the texture of a sphere head (the engine's sphere primitive:
// u runs once around from +X, so the face, on the head's +Z side, is centred at u = 0.25;
// v runs from the bottom pole to the top one). The texture is the skin tone with eyes and a
// mouth on it, so eyes keep their whites whatever the tone; brows and nose are objects of the
// look (VictimCustomization shows those of the character's sex).
//
// Textures and the materials wearing them are made once per (face, tone) and shared by every
// head that draws the same: a crowd of enemies costs a handful of textures, and a look applied
// at spawn allocates only the first time a combination is seen. Faces no head wears are let go
// once more than kMaxCached are kept. Faces are drawn on RGBA textures.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/Color.h"

namespace Engine {
class Material;
class Rng;
class Texture2D;
}  // namespace Engine

struct FaceStyle {
    enum class Eyes : std::uint8_t { Round, Dots, Angry, Sleepy, Count };
    enum class Mouth : std::uint8_t { Smile, Flat, Shout, Grin, Frown, Count };
    Eyes eyes = Eyes::Round;
    Mouth mouth = Mouth::Smile;
    bool female = false;  // lashes, blush, coloured lips
    // A face drawn uniformly from the styles, with the given sex.
    static FaceStyle Random(Engine::Rng& rng, bool female);
    bool operator==(const FaceStyle&) const = default;
};

class FacePainter {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;
    // Faces kept drawn for reuse beyond those worn (128 KB each).
    static constexpr std::size_t kMaxCached = 64;

    // Draws the face over a texture of any size (the layout scales with it).
    static void Draw(Engine::Texture2D& texture, const FaceStyle& style, const Engine::Color& tone);
    // The shared texture of that face and tone (drawn on first use).
    static std::shared_ptr<Engine::Texture2D> Texture(const FaceStyle& style,
                                                      const Engine::Color& tone);
    // A shared lit material wearing that texture (white base colour).
    static std::shared_ptr<Engine::Material> Material(const FaceStyle& style,
                                                      const Engine::Color& tone);
    // Faces drawn so far (for tests and benchmarks).
    static int CachedCount();
};
