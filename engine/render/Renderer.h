#pragma once
// Base of everything drawn in 3D (MeshRenderer, ParticleSystem, TrailRenderer): materials,
// per-renderer property overrides, shadow flags and visibility.
//
// A renderer draws while it is enabled and its object active. Materials are shared; material()
// makes (once) and returns this renderer's own copy. isVisible() tells whether the world-space
// bounds touch the view frustum of any enabled camera.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class Material;

class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    // ---- materials (index i draws sub-mesh i)
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the first material (adding it if there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on first call; edits affect this
    // renderer only. Null when it has no material.
    Material* material();
    // Own copies of every material.
    std::vector<Material*> materials();
    // Material drawn for sub-mesh i: the i-th, else the last one; null with none.
    const Material* MaterialForSubMesh(int subMesh) const;

    // ---- per-renderer overrides, applied over every material (or over one by index)
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const;
    // Overrides for material i: the block for that index over the general block. Null if none.
    const MaterialProperties* PropertyOverrides(int materialIndex,
                                                MaterialProperties& scratch) const;

    bool castShadows = true;
    bool receiveShadows = true;
    // Breaks ties within a render queue: lower draws first.
    int sortingOrder = 0;

    // World-space bounds of what is drawn.
    virtual Bounds bounds() const = 0;
    // True when drawn (active and enabled) and inside the frustum of some enabled camera.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

    // Renderers that are enabled on active objects, in the order they became so.
    static const std::vector<Renderer*>& allEnabled();

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> ownsMaterial_;
    MaterialPropertyBlock block_;
    std::vector<MaterialPropertyBlock> indexedBlocks_;
    void Unregister();
    std::size_t registryIndex_ = 0;  // place in the list of enabled renderers, while registered_
    bool registered_ = false;
};

}  // namespace Engine
