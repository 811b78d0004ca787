/*
 * Converts between a sprite's pixel rectangle and the 0..1 uv it stores.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture2D.h"

namespace Engine::UI {

Sprite Sprite::FromPixels(std::shared_ptr<Texture2D> texture, const Rect& pixels) {
    Rect uv(0, 0, 1, 1);
    // Without a texture size there is nothing to divide by, so uv stays whole. In a 256 x 128
    // texture, pixels (64, 0, 64, 32) become uv (0.25, 0, 0.25, 0.25).
    if (texture && texture->width() > 0 && texture->height() > 0) {
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        uv = Rect(pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h);
    }
    return Sprite(std::move(texture), uv);
}

Vector2 Sprite::pixelSize() const {
    if (!texture) return Vector2::zero();
    return {uv.width * static_cast<float>(texture->width()),
            uv.height * static_cast<float>(texture->height())};
}

float Sprite::aspect() const {
    Vector2 s = pixelSize();
    return s.x > 0 && s.y > 0 ? s.x / s.y : 1.0f;
}

}  // namespace Engine::UI
