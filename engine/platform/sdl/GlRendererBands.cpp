// GlRenderer, the bands of a pass that shapes fill or show magnified (see ViewportBands): the
// rows the sky can leave out, and the rows a mipmapped surface is drawn in without mipmaps.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/platform/sdl/GlRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/ViewportBands.h"

namespace Engine {
namespace {

// Triangles (over all its instances) a batch may have to be looked at: a ground or a wall is
// a dozen, and a hundred cost a few microseconds.
constexpr int kMaxBandTriangles = 96;

// Below this many rows a second draw of the batch costs more than the rows save.
constexpr int kMinNearRows = 16;

// Whether d lies in the plane of triangle (a, b, c), relative to the triangle's size.
bool InPlane(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const Vector3 n = Vector3::Cross(b - a, c - a);
    const float n2 = n.sqrMagnitude();
    const float off = Vector3::Dot(n, d - a);
    return off * off <= 1e-8f * n2 * std::max((b - a).sqrMagnitude(), (d - a).sqrMagnitude());
}

}  // namespace

template <class F>
bool GlRenderer::ForEachDrawnFace(const LitBatch& b, const ViewportBands& bands, F f) const {
    if (!b.draw || !b.draw->meshRenderer) return false;
    const DrawCall& d = *b.draw;
    const MeshRenderer& r = *d.meshRenderer;
    const bool lowDetail = d.mesh && d.mesh != r.mesh().get();
    const Mesh* mesh = lowDetail ? d.mesh : r.mesh().get();
    if (!mesh || d.subMesh >= mesh->subMeshCount()) return false;
    const std::vector<Vector3>& local =
        !lowDetail && r.hasMorph() ? r.morphedVertices() : mesh->vertices();
    const std::vector<std::uint32_t>& tris = mesh->GetTriangles(d.subMesh);
    const std::size_t count = tris.size() / 3;
    if (count * static_cast<std::size_t>(b.instances) > kMaxBandTriangles) return false;
    for (std::uint32_t i : tris)
        if (i >= local.size()) return false;
    for (int k = 0; k < b.instances; ++k) {
        const LitInstance& in = instances_[static_cast<std::size_t>(b.firstInstance + k)];
        auto world = [&](std::uint32_t i) {
            const Vector3& p = local[i];
            const float* m = in.rows;
            return Vector3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                           m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                           m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
        };
        for (std::size_t t = 0; t < count;) {
            const std::uint32_t* a = &tris[t * 3];
            Vector3 face[4] = {world(a[0]), world(a[1]), world(a[2])};
            int corners = 3;
            const bool drawn = bands.Drawn(face[0], face[1], face[2], b.key.cull, b.key.mirrored);
            // The next triangle may complete a quad across one of this one's edges (a box's
            // faces and a grid's cells are made so): its far corner goes between that edge's ends.
            if (t + 1 < count) {
                const std::uint32_t* n = &tris[(t + 1) * 3];
                for (int e = 0; e < 3 && corners == 3; ++e) {
                    const std::uint32_t p = a[e], q = a[(e + 1) % 3];
                    int far = -1, shared = 0;
                    for (int j = 0; j < 3; ++j) {
                        if (n[j] == p || n[j] == q)
                            ++shared;
                        else
                            far = j;
                    }
                    if (shared != 2 || far < 0) continue;
                    const Vector3 x = world(n[far]);
                    if (!InPlane(face[0], face[1], face[2], x)) continue;
                    if (drawn != bands.Drawn(world(n[0]), world(n[1]), world(n[2]), b.key.cull,
                                             b.key.mirrored))
                        continue;
                    // p, x, q in the quad's order round its edge.
                    Vector3 quad[4];
                    int m = 0;
                    for (int j = 0; j < 3; ++j) {
                        quad[m++] = world(a[j]);
                        if (j == e) quad[m++] = x;
                    }
                    std::copy(quad, quad + 4, face);
                    corners = 4;
                }
            }
            t += corners == 4 ? 2 : 1;
            if (drawn && !f(face, corners)) return true;
        }
    }
    return true;
}

int GlRenderer::FilledRows(const ViewportBands& bands, int limit) const {
    int rows = 0;
    for (std::size_t k = 0; k < opaqueItems_; ++k) {
        const PassItem& item = items_[k];
        if (item.batch < 0) continue;
        const LitBatch& b = batches_[static_cast<std::size_t>(item.batch)];
        // Faces that write their depth on every pixel they cover: no see-through, no cut-outs.
        if (b.key.transparent || (b.key.variant & 2)) continue;
        ForEachDrawnFace(b, bands, [&](const Vector3* face, int corners) {
            // Only a face that fills more than the rows found so far can add any.
            rows = std::max(rows, bands.FilledRows(face, corners, limit));
            return rows < limit;
        });
        if (rows >= limit) break;
    }
    return rows;
}

int GlRenderer::NearRows(const LitBatch& b, const ViewportBands& bands, int limit) const {
    if (!b.map || !b.map->mipmaps || b.map->width() <= 0 || b.map->height() <= 0) return 0;
    const DrawCall& d = *b.draw;
    const MeshRenderer& r = *d.meshRenderer;
    const bool lowDetail = d.mesh && d.mesh != r.mesh().get();
    const Mesh& mesh = lowDetail ? *d.mesh : *r.mesh();
    const std::vector<Vector2>& uv = mesh.uv();
    int rows = limit;
    // Texels from a face's corners: the uv of the vertex at that place, the instance's scale
    // and the texture's size. Faces are visited in place of indices: look each corner up.
    const std::vector<Vector3>& local =
        !lowDetail && r.hasMorph() ? r.morphedVertices() : mesh.vertices();
    const std::vector<std::uint32_t>& tris = mesh.GetTriangles(d.subMesh);
    if (tris.size() / 3 * static_cast<std::size_t>(b.instances) > kMaxBandTriangles) return 0;
    // All instances share the mesh; only their placement and texture scale differ.
    for (int k = 0; k < b.instances && rows >= kMinNearRows; ++k) {
        const LitInstance& in = instances_[static_cast<std::size_t>(b.firstInstance + k)];
        const float su = in.baseMapST[0] * static_cast<float>(b.map->width());
        const float sv = in.baseMapST[1] * static_cast<float>(b.map->height());
        const float* m = in.rows;
        for (std::size_t t = 0; t + 2 < tris.size() && rows >= kMinNearRows; t += 3) {
            Vector3 p[3];
            Vector2 q[3];
            for (int j = 0; j < 3; ++j) {
                const std::uint32_t i = tris[t + j];
                if (i >= local.size()) return 0;
                const Vector3& v = local[i];
                p[j] = Vector3(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3],
                               m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
                               m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]);
                const Vector2 c = i < uv.size() ? uv[i] : Vector2::zero();
                q[j] = Vector2(c.x * su, c.y * sv);
            }
            if (!bands.Drawn(p[0], p[1], p[2], b.key.cull, b.key.mirrored)) continue;
            rows = std::min(rows, bands.MagnifiedRows(p, q, ViewportBands::kMagnified, rows));
        }
    }
    return rows >= kMinNearRows ? rows : 0;
}

}  // namespace Engine
