#pragma once
// Draws a mesh with the object's transform, one material per sub-mesh, and its blend shapes
// weighted 0..100 (shape morphs such as the primitives' "Squash" and "Stretch").
//
//   auto* r = go->AddComponent<Engine::MeshRenderer>();
//   r->SetMesh(Engine::Primitives::Get(Engine::PrimitiveType::Capsule));
//   r->SetSharedMaterial(Engine::Material::Create("Skin", skinColour));
//   r->SetBlendShapeWeight(Engine::PrimitiveShape::Squash, 40);
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Blend-shape weights are kept only for shapes the new mesh still has.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    // Weight of blend shape `index` of the mesh, 0..100 (values outside are allowed and
    // extrapolate). Indices the mesh does not have are ignored (and read 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    bool hasMorph() const;

    // Positions and normals with the weighted shapes applied, recomputed when a weight or the
    // mesh changed. Without weights these are the mesh's own arrays.
    const std::vector<Vector3>& morphedVertices() const;
    const std::vector<Vector3>& morphedNormals() const;
    // Bumped whenever the morphed arrays change (for the GPU copy).
    std::uint64_t morphVersion() const;

    Bounds localBounds() const;
    Bounds bounds() const override;

private:
    void UpdateMorph() const;
    std::shared_ptr<Mesh> mesh_;
    std::vector<float> weights_;
    mutable std::vector<Vector3> morphV_, morphN_;
    mutable Bounds morphBounds_;
    mutable std::uint64_t morphedFromMesh_ = 0;  // mesh version the morph was made from
    mutable bool morphDirty_ = true;
    mutable std::uint64_t morphVersion_ = 0;
};

}  // namespace Engine
