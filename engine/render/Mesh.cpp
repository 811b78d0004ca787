/*
 * Holds the geometry streams and keeps them consistent as they are replaced. Vertices come first:
 * triangle indices and blend shapes are checked against the current vertex count when they are
 * set. Edits to the streams end in Changed(), which raises the version that MeshRenderer compares
 * to know when its morphed copy is stale.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/Debug.h"

namespace Engine {

// Starts at 1 and is atomic, so meshes created on different threads still get distinct ids.
std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vector3> v) {
    if (v.size() != vertices_.size()) {
        // Compared with the new count, so normals or UVs already supplied at the new length
        // survive. Blend shapes are dropped on any count change, since their offsets are per
        // vertex.
        if (normals_.size() != v.size()) normals_.clear();
        if (uv_.size() != v.size()) uv_.clear();
        blendShapes_.clear();
    }
    vertices_ = std::move(v);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) subMeshes_.resize(subMesh + 1);
    // Drops a trailing partial triangle: 7 indices become 7 / 3 * 3 = 6.
    indices.resize(indices.size() / 3 * 3);
    // One bad index rejects the whole list, so the sub-mesh's previous triangles stay in place.
    for (std::uint32_t i : indices)
        if (i >= vertices_.size()) {
            Debug::LogError("Mesh " + name + ": triangle index " + std::to_string(i) +
                            " is past the " + std::to_string(vertices_.size()) + " vertices");
            return;
        }
    subMeshes_[subMesh] = std::move(indices);
    Changed();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    static const std::vector<std::uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[subMesh] : none;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (auto& tris : subMeshes_)
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vector3 &a = vertices_[tris[i]], &b = vertices_[tris[i + 1]],
                          &c = vertices_[tris[i + 2]];
            // Clockwise front faces: (b - a) x (c - a) points out of the front.
            Vector3 f = Vector3::Cross(b - a, c - a);
            n[tris[i]] += f;
            n[tris[i + 1]] += f;
            n[tris[i + 2]] += f;
        }
    for (auto& v : n) v = v.normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (auto& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

int Mesh::AddBlendShape(std::string shapeName, std::vector<Vector3> dv, std::vector<Vector3> dn) {
    if (dv.size() != vertices_.size() || (!dn.empty() && dn.size() != vertices_.size())) {
        Debug::LogError("Mesh " + name + ": blend shape " + shapeName + " has " +
                        std::to_string(dv.size()) + " offsets for " +
                        std::to_string(vertices_.size()) + " vertices");
        return -1;
    }
    // Filling in zeros lets MeshRenderer index the normal offsets without checking for their
    // absence.
    if (dn.empty()) dn.assign(vertices_.size(), Vector3::zero());
    blendShapes_.push_back({std::move(shapeName), std::move(dv), std::move(dn)});
    Changed();
    return blendShapeCount() - 1;
}

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes_[i].name == shapeName) return i;
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    Changed();
}

}  // namespace Engine
