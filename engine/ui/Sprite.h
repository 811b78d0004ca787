#pragma once
// A picture for an Image: a texture and the part of it to show (uv, 0..1, origin bottom-left),
// so several sprites can share one atlas. An empty sprite draws the plain colour.
#include <memory>

#include "engine/Vector2.h"
#include "engine/render/Rect.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<Texture2D> texture, const Rect& uv = Rect(0, 0, 1, 1))
        : texture(std::move(texture)), uv(uv) {}
    // The part of `texture` given in pixels (origin bottom-left).
    static Sprite FromPixels(std::shared_ptr<Texture2D> texture, const Rect& pixels);

    std::shared_ptr<Texture2D> texture;
    Rect uv{0, 0, 1, 1};

    explicit operator bool() const { return texture != nullptr; }
    // Size in texture pixels (zero without a texture).
    Vector2 pixelSize() const;
    // Width over height; 1 without a texture.
    float aspect() const;
};

}  // namespace Engine::UI
