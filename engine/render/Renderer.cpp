/*
 * Keeps the list of enabled renderers and each renderer's materials and property overrides.
 * OnEnable and OnDisable maintain the list, which RenderSystem walks for every camera. Materials
 * stay shared until a caller asks for an editable one, at which point the slot is replaced by a
 * clone and flagged as owned. The material and flag vectors must therefore keep the same length
 * and order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Engine {
namespace {
// A function-local static is built on first use, so it exists however early a renderer registers.
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // The list holds raw pointers, so a renderer destroyed while still registered has to remove
    // itself or leave a dangling entry.
    if (registered_) std::erase(registry(), this);
}

const std::vector<Renderer*>& Renderer::allEnabled() { return registry(); }

void Renderer::OnEnable() {
    // The flag makes repeated calls harmless: a renderer is never listed, and so never drawn,
    // twice.
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void Renderer::OnDisable() {
    if (registered_) std::erase(registry(), this);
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
