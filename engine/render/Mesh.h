#pragma once
// Triangle geometry: positions, normals and UVs, one index list per sub-mesh (sub-mesh i is
// drawn with the renderer's material i), and blend shapes (per-vertex position and normal
// offsets that MeshRenderer weights mix in). Shared by std::shared_ptr between renderers.
//
// Winding: front faces are clockwise seen from outside, as left-handed engines use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/Bounds.h"

namespace Engine {

struct BlendShape {
    std::string name;
    // One entry per vertex: the offset at full weight (100).
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;
};

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    // A coarser mesh of the same shape, with the same sub-meshes: drawn instead when the object
    // is small on screen (RenderSettings::lowDetailPixels), and always for the ground shadow.
    // It may have a coarser one of its own, for objects half that size. Null: this mesh
    // everywhere. Not used while blend shapes are weighted.
    std::shared_ptr<Mesh> lowDetail;
    // The vertices bound a convex solid (or a flat convex piece): its ground shadow is the
    // outline of its flattened vertices, drawn as one polygon instead of face by face. Not
    // used while blend shapes are weighted.
    bool convex = false;

    // Setting vertices keeps the other streams only if they still have the same length.
    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    // Indices into the vertices, three per triangle; sub-meshes beyond the count are added.
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;

    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    // Bounds of the base shape in mesh space.
    const Bounds& bounds() const { return bounds_; }

    // Blend shapes; the deltas must have one entry per vertex (missing normals are zero).
    // Returns the new shape's index, or -1 (and an error) when the lengths do not match.
    int AddBlendShape(std::string shapeName, std::vector<Vector3> deltaVertices,
                      std::vector<Vector3> deltaNormals = {});
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // -1 when there is no shape of that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    const BlendShape& GetBlendShape(int index) const { return blendShapes_.at(index); }
    void ClearBlendShapes();

    // For backend caches: unique per mesh for the process, bumped by every change.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::uint64_t id_ = NextId();
    std::uint64_t version_ = 1;
    static std::uint64_t NextId();
};

}  // namespace Engine
