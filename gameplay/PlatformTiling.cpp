#include "gameplay/PlatformTiling.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void PlatformTiling::Start() {
    if (!meshRenderer) meshRenderer = GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* r = meshRenderer.get();
    if (!r || r->sharedMaterials().size() <= kStripeSlot || !r->sharedMaterials()[kStripeSlot])
        return;
    // Platforms of different lengths share the authored material: tile an own copy.
    Engine::Material* stripes = r->materials()[kStripeSlot];
    stripes->SetMainTextureScale({transform()->localScale().x * kStripesPerUnit, 0.0f});
}
