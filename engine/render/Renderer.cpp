#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Engine {
namespace {
// Enabled renderers in the order they became so. A renderer leaving the list leaves a hole
// that the next read closes up in one pass: effects taken from pools and levels torn down
// disable hundreds of renderers in a frame, and erasing each from the middle cost a scan.
struct Registry {
    std::vector<Renderer*> all;
    std::size_t holes = 0;
};
// Constant-initialised rather than a function's static: every enable and disable reads it, and
// it then needs no guard check, and outlives every renderer destroyed at exit. A standard
// library whose vector cannot be made at compile time (the web toolchain's) initialises it
// before main instead; no renderer exists that early, and that build never runs destructors
// at exit.
#if defined(__cpp_lib_constexpr_vector)
constinit
#endif
    Registry g_registry;
Registry& registry() { return g_registry; }
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Unregister(); }

const std::vector<Renderer*>& Renderer::allEnabled() {
    Registry& r = registry();
    if (r.holes > 0) {
        std::size_t kept = 0;
        for (Renderer* each : r.all)
            if (each) {
                each->registryIndex_ = kept;
                r.all[kept++] = each;
            }
        r.all.resize(kept);
        r.holes = 0;
    }
    return r.all;
}

void Renderer::OnEnable() {
    if (registered_) return;
    Registry& r = registry();
    // Without a render reading the list (headless worlds), holes are closed once they are half
    // of it, so it never grows past twice the enabled count.
    if (r.holes > 0 && r.holes * 2 >= r.all.size()) allEnabled();
    registryIndex_ = r.all.size();
    r.all.push_back(this);
    registered_ = true;
}

void Renderer::OnDisable() { Unregister(); }

void Renderer::Unregister() {
    if (!registered_) return;
    Registry& r = registry();
    r.all[registryIndex_] = nullptr;
    ++r.holes;
    registered_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // New materials count as shared, so the next material() call clones again even if the earlier
    // one was already a private copy.
    ownsMaterial_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        ownsMaterial_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    ownsMaterial_[0] = false;
}

Material* Renderer::material() {
    if (materials_.empty() || !materials_[0]) return nullptr;
    // Only the first call clones; later ones return the same pointer. It stays valid until the
    // slot is given another material or the renderer dies.
    if (!ownsMaterial_[0]) {
        materials_[0] = materials_[0]->Clone();
        ownsMaterial_[0] = true;
    }
    return materials_[0].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i] && !ownsMaterial_[i]) {
            materials_[i] = materials_[i]->Clone();
            ownsMaterial_[i] = true;
        }
        // Empty slots yield null entries, so positions in the result match the material indices.
        out.push_back(materials_[i].get());
    }
    return out;
}

const Material* Renderer::MaterialForSubMesh(int subMesh) const {
    if (materials_.empty()) return nullptr;
    // Both ends are clamped: with two materials, -1 picks the first and 5 the last.
    std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(std::max(subMesh, 0)),
                                          materials_.size() - 1);
    return materials_[i].get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    if (materialIndex < 0) return;
    // Gaps fill with empty blocks, which PropertyOverrides treats as absent: setting index 3 first
    // creates four blocks, three of them empty.
    if (materialIndex >= static_cast<int>(indexedBlocks_.size()))
        indexedBlocks_.resize(materialIndex + 1);
    indexedBlocks_[materialIndex] = block;
}

bool Renderer::HasPropertyBlock() const {
    if (!block_.isEmpty()) return true;
    for (auto& b : indexedBlocks_)
        if (!b.isEmpty()) return true;
    return false;
}

// The result points into this renderer's blocks or into scratch, so it is good only while those
// live unchanged. Scratch is written only when both a general and an indexed block apply, which
// spares the copy otherwise.
const MaterialProperties* Renderer::PropertyOverrides(int materialIndex,
                                                      MaterialProperties& scratch) const {
    const MaterialPropertyBlock* indexed =
        materialIndex >= 0 && materialIndex < static_cast<int>(indexedBlocks_.size()) &&
                !indexedBlocks_[materialIndex].isEmpty()
            ? &indexedBlocks_[materialIndex]
            : nullptr;
    if (!indexed) return block_.isEmpty() ? nullptr : &block_.properties();
    if (block_.isEmpty()) return &indexed->properties();
    scratch = block_.properties();
    // The general block is copied first and the indexed one laid over it, so the more specific
    // value wins.
    scratch.Overlay(indexed->properties());
    return &scratch;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    Bounds b = bounds();
    for (Camera* cam : Camera::allCameras())
        if (cam->IsVisible(b)) return true;
    return false;
}

}  // namespace Engine
