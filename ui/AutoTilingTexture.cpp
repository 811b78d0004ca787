/*
 * Copies the object's local x and y scale into its renderer's own material once in Awake, then
 * switches the component off, with or without a renderer.
 */
#include "ui/AutoTilingTexture.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Brisk {

void AutoTilingTexture::Awake() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>())
        if (Engine::Material* own = renderer->material()) {
            const Engine::Vector3& scale = transform()->localScale();
            own->SetMainTextureScale({scale.x, scale.y});
        }
    SetEnabled(false);
}

}  // namespace Brisk
