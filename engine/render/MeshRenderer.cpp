/*
 * Applies weighted blend shapes to a mesh on the CPU and caches the result. Setters only mark the
 * cache dirty; the accessors call UpdateMorph, which rebuilds when a weight, the mesh or the
 * mesh's version has changed. With no weight in effect they return the mesh's own data instead of
 * the cached copy.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Transform.h"
#include "engine/render/Material.h"

namespace Engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    SetMesh(std::move(mesh));
    if (material) SetSharedMaterial(std::move(material));
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Weights at surviving indices carry over to the new mesh, and added ones start at 0.
    weights_.resize(mesh_ ? mesh_->blendShapeCount() : 0);
    // The version check alone would miss a swap, because two meshes can have the same version
    // number.
    morphDirty_ = true;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!mesh_ || index < 0 || index >= mesh_->blendShapeCount()) return;
    // Shapes may have been added to the mesh after SetMesh sized this list.
    if (index >= static_cast<int>(weights_.size())) weights_.resize(index + 1);
    if (weights_[index] == weight) return;
    weights_[index] = weight;
    morphDirty_ = true;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && index < static_cast<int>(weights_.size()) ? weights_[index] : 0.0f;
}

bool MeshRenderer::hasMorph() const {
    if (!mesh_) return false;
    // The mesh can gain or lose shapes independently of the weights, so only indices present in
    // both count.
    int shapes = std::min<int>(mesh_->blendShapeCount(), static_cast<int>(weights_.size()));
    for (int i = 0; i < shapes; ++i)
        if (weights_[i] != 0.0f) return true;
    return false;
}

void MeshRenderer::UpdateMorph() const {
    if (!mesh_) return;
    if (!morphDirty_ && morphedFromMesh_ == mesh_->version()) return;
    morphDirty_ = false;
    morphedFromMesh_ = mesh_->version();
    // Raised even when no weight remains, so a return to the base shape also shows as a change.
    ++morphVersion_;
    if (!hasMorph()) return;
    // assign() reuses the capacity, so a squash animated every frame does not allocate.
    morphV_.assign(mesh_->vertices().begin(), mesh_->vertices().end());
    const auto& baseN = mesh_->normals();
    morphN_.assign(baseN.begin(), baseN.end());
    int shapes = std::min<int>(mesh_->blendShapeCount(), static_cast<int>(weights_.size()));
    for (int s = 0; s < shapes; ++s) {
        // Weights run on a scale where 100 is the full offset, so 50 gives w = 0.5. Nothing clamps
        // them: 150 overshoots and negatives push the other way.
        float w = weights_[s] * 0.01f;
        if (w == 0.0f) continue;
        const BlendShape& shape = mesh_->GetBlendShape(s);
        for (std::size_t i = 0; i < morphV_.size(); ++i) morphV_[i] += shape.deltaVertices[i] * w;
        // A mesh may have no normals, or a count that differs from its vertices; the offsets are
        // then skipped.
        if (morphN_.size() == morphV_.size())
            for (std::size_t i = 0; i < morphN_.size(); ++i)
                morphN_[i] += shape.deltaNormals[i] * w;
    }
    for (auto& n : morphN_) n = n.normalized();
    if (morphV_.empty()) return;
    // Measured from the morphed vertices, since offsets can push them outside the mesh's own
    // bounds.
    Vector3 mn = morphV_[0], mx = morphV_[0];
    for (auto& v : morphV_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    morphBounds_.SetMinMax(mn, mx);
}

// Returns a reference to either the cache or the mesh's storage, so a later weight or mesh change
// can alter or invalidate it.
const std::vector<Vector3>& MeshRenderer::morphedVertices() const {
    static const std::vector<Vector3> none;
    if (!mesh_) return none;
    UpdateMorph();
    return hasMorph() ? morphV_ : mesh_->vertices();
}

const std::vector<Vector3>& MeshRenderer::morphedNormals() const {
    static const std::vector<Vector3> none;
    if (!mesh_) return none;
    UpdateMorph();
    return hasMorph() ? morphN_ : mesh_->normals();
}

std::uint64_t MeshRenderer::morphVersion() const {
    UpdateMorph();
    return morphVersion_;
}

Bounds MeshRenderer::localBounds() const {
    if (!mesh_) return Bounds();
    UpdateMorph();
    return hasMorph() ? morphBounds_ : mesh_->bounds();
}

Bounds MeshRenderer::bounds() const {
    Bounds local = localBounds();
    return local.Transformed(transform()->localToWorldMatrix());
}

}  // namespace Engine
