/*
 * Builds the primitive meshes by sampling surfaces on grids. A function per shape fills a Builder,
 * and BuildMesh moves its arrays into a Mesh, then adds the blend shapes. Round types also chain
 * coarser meshes through lowDetail. Get keeps one finished mesh per type for sharing, while
 * CreatePrimitive puts that shared mesh on a new object with a material of its own.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

// Collects vertices and triangles, turning each triangle so that its front is clockwise seen
// from the side its vertex normals point to. Zero-area triangles (at poles) are dropped.
struct Builder {
    // These three arrays run in parallel, one entry per Add, and tris indexes into them.
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> tris;

    std::uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // The cross product's length is twice the area, and its sign against the summed normals
    // decides the winding, so callers may pass corners in either order. For (0,0,0), (1,0,0),
    // (0,1,0) it is (0,0,1); with normals along -Z the dot product is -3, and b and c swap.
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (f.sqrMagnitude() < 1e-14f) return;
        if (Vector3::Dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        tris.insert(tris.end(), {a, b, c});
    }
    // Corners must go round the outline, since both triangles share the diagonal a-c. At a pole
    // two corners coincide, so one triangle is dropped and the other still fills the gap.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A grid of (rows+1) x (cols+1) vertices made by f(u, v) -> (position, normal).
    template <class F>
    void Grid(int cols, int rows, F f, float v0 = 0, float v1 = 1) {
        // Indices start after the existing vertices, so several grids can share one builder.
        std::uint32_t base = static_cast<std::uint32_t>(v.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= cols; ++c) {
                // Both counts must be at least 1. The last column repeats the first one's position
                // on round bodies, letting u run up to 1 instead of jumping back to 0 at the seam.
                float s = static_cast<float>(c) / cols, t = static_cast<float>(r) / rows;
                auto [p, normal] = f(s, t);
                Add(p, normal, {s, v0 + (v1 - v0) * t});
            }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                // With 20 columns a row holds 21 vertices, so row 1, column 2 starts at base + 23
                // and its quad uses offsets 23, 24, 45 and 44.
                std::uint32_t i = base + r * (cols + 1) + c;
                Quad(i, i + 1, i + cols + 2, i + cols + 1);
            }
    }
};

struct PN {
    Vector3 p, n;
};

void BuildCube(Builder& b) {
    // Each face: its normal and two in-plane axes.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3::back(), Vector3::right(), Vector3::up()},
        {Vector3::forward(), Vector3::left(), Vector3::up()},
        {Vector3::right(), Vector3::forward(), Vector3::up()},
        {Vector3::left(), Vector3::back(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()},
        {Vector3::down(), Vector3::right(), Vector3::back()},
    }};
    // Each face gets four vertices of its own, 24 in all, because a shared corner could not hold
    // three different normals.
    for (auto& f : faces)
        b.Grid(1, 1, [&](float s, float t) {
            // Maps 0..1 to -1..1 before halving: on the back face, s = 1 and t = 0 give (0.5,
            // -0.5, -0.5).
            return PN{(f[0] + f[1] * (2 * s - 1) + f[2] * (2 * t - 1)) * 0.5f, f[0]};
        });
}

// A sphere split at the equator into two hemispheres `gap` apart along Y (0: a sphere).
void BuildRoundBody(Builder& b, float radius, float gap, int seg, int rings) {
    // For the capsule (radius 0.5, gap 1) this is about 2.571 and each cap's arc 0.785, so v runs
    // from 1 to 0.695 over the top, to 0.305 down the wall and to 0 at the bottom.
    const float total = Mathf::PI * radius + gap;  // pole-to-pole length, for even UVs
    for (int half = 0; half < 2; ++half) {
        float yOff = half == 0 ? gap * 0.5f : -gap * 0.5f;
        float vStart = half == 0 ? 1.0f : (Mathf::PI * radius * 0.5f) / total;
        float vEnd = half == 0 ? 1.0f - (Mathf::PI * radius * 0.5f) / total : 0.0f;
        // Each half takes rings / 2 rows, so an odd ring count loses one.
        b.Grid(
            seg, rings / 2,
            [&](float s, float t) {
                // The first half sweeps 0 to 90 degrees and the second 90 to 180. Both have a row
                // of vertices at the equator, which the offset moves apart for a capsule.
                float theta = (half + t) * Mathf::PI * 0.5f;  // from the top pole
                float phi = s * 2 * Mathf::PI;
                Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                          std::sin(theta) * std::sin(phi));
                return PN{n * radius + Vector3(0, yOff, 0), n};
            },
            vStart, vEnd);
    }
    // Without a gap the wall would have no height: its triangles would be dropped but its vertices
    // would stay in the mesh unused. Its end rows repeat the caps' positions and normals, so
    // shading runs on smoothly.
    if (gap > 0)
        b.Grid(
            seg, 1,
            [&](float s, float t) {
                float phi = s * 2 * Mathf::PI;
                Vector3 n(std::cos(phi), 0, std::sin(phi));
                return PN{n * radius + Vector3(0, gap * (0.5f - t), 0), n};
            },
            1.0f - (Mathf::PI * radius * 0.5f) / total, (Mathf::PI * radius * 0.5f) / total);
}

void BuildCylinder(Builder& b, int seg) {
    const float r = 0.5f;
    b.Grid(seg, 1, [&](float s, float t) {
        float phi = s * 2 * Mathf::PI;
        Vector3 n(std::cos(phi), 0, std::sin(phi));
        return PN{n * r + Vector3(0, 1 - 2 * t, 0), n};
    });
    // The caps add their own rim vertices with vertical normals, which keeps the edge sharp
    // against the radial normals of the side.
    for (float side : {1.0f, -1.0f}) {
        Vector3 n(0, side, 0);
        std::uint32_t centre = b.Add({0, side, 0}, n, {0.5f, 0.5f});
        std::uint32_t first = static_cast<std::uint32_t>(b.v.size());
        for (int i = 0; i <= seg; ++i) {
            float phi = static_cast<float>(i) / seg * 2 * Mathf::PI;
            float c = std::cos(phi), s = std::sin(phi);
            b.Add({c * r, side, s * r}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
        }
        // The rim has seg + 1 vertices, so the last index stays valid. Both caps pass the same
        // order, and Tri turns the one that would face inwards.
        for (int i = 0; i < seg; ++i) b.Tri(centre, first + i, first + i + 1);
    }
}

void AddSquashStretch(Mesh& m) {
    struct Shape {
        const char* name;
        Vector3 scale;
    };
    // The order matters: PrimitiveShape::Squash and Stretch are indices into the shapes as added
    // here.
    for (const Shape& s :
         {Shape{"Squash", {1.4f, 0.5f, 1.4f}}, Shape{"Stretch", {0.8f, 1.5f, 0.8f}}}) {
        std::vector<Vector3> dv, dn;
        dv.reserve(m.vertexCount());
        dn.reserve(m.vertexCount());
        for (int i = 0; i < m.vertexCount(); ++i) {
            Vector3 p = m.vertices()[i], n = m.normals()[i];
            // Shapes hold offsets from the base mesh: under Squash a point at y = 0.5 moves to
            // 0.25, so -0.25 is stored.
            dv.push_back(Vector3::Scale(p, s.scale) - p);
            // Normals of a scaled surface scale by the inverse.
            Vector3 sn(n.x / s.scale.x, n.y / s.scale.y, n.z / s.scale.z);
            // For a normal of (0.707, 0.707, 0), Squash gives about (0.336, 0.942, 0), turned
            // towards the flattened axis, and the difference is stored.
            dn.push_back(sn.normalized() - n);
        }
        m.AddBlendShape(s.name, std::move(dv), std::move(dn));
    }
}

const char* TypeName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Cube:
            return "Cube";
        case PrimitiveType::Plane:
            return "Plane";
        case PrimitiveType::Quad:
            return "Quad";
    }
    return "Mesh";
}

}  // namespace

namespace {
std::shared_ptr<Mesh> BuildMesh(PrimitiveType type, int seg, int rings) {
    Builder b;
    switch (type) {
        case PrimitiveType::Cube:
            BuildCube(b);
            break;
        case PrimitiveType::Sphere:
            BuildRoundBody(b, 0.5f, 0.0f, seg, rings);
            break;
        case PrimitiveType::Capsule:
            BuildRoundBody(b, 0.5f, 1.0f, seg, rings);
            break;
        case PrimitiveType::Cylinder:
            BuildCylinder(b, seg);
            break;
        case PrimitiveType::Plane:
            // Flat: two triangles suffice, and a rasteriser fills whole tiles of one triangle
            // faster than the edges of many.
            b.Grid(1, 1, [](float s, float t) {
                return PN{{(s - 0.5f) * 10, 0, (t - 0.5f) * 10}, Vector3::up()};
            });
            break;
        case PrimitiveType::Quad:
            // The normal alone decides which way the quad faces, as Tri winds the triangles to
            // match it.
            b.Grid(1, 1, [](float s, float t) {
                return PN{{s - 0.5f, t - 0.5f, 0}, Vector3::back()};
            });
            break;
    }
    auto m = std::make_shared<Mesh>();
    m->name = TypeName(type);
    m->SetVertices(std::move(b.v));
    m->SetNormals(std::move(b.n));
    m->SetUVs(std::move(b.uv));
    m->SetTriangles(std::move(b.tris));
    // Reads the vertices and normals back from the mesh, so it must follow their setters.
    AddSquashStretch(*m);
    // Holds for the flat types too, and scaling along the axes by the blend shapes keeps it true.
    m->convex = true;
    return m;
}
}  // namespace

std::shared_ptr<Mesh> Primitives::Build(PrimitiveType type) {
    auto m = BuildMesh(type, kSegments, kRings);
    // Round shapes have a coarse copy for when they are small on screen and for the shadow:
    // tiny triangles cost as much to set up as big ones, and a flat silhouette needs few.
    if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
        type == PrimitiveType::Cylinder) {
        // Calls BuildMesh, not Build, which would recurse without end. Each copy carries the same
        // blend shapes at the same indices.
        m->lowDetail = BuildMesh(type, kLowDetailSegments, kLowDetailRings);
        m->lowDetail->lowDetail = BuildMesh(type, kLowestDetailSegments, kLowestDetailRings);
    }
    return m;
}

const std::shared_ptr<Mesh>& Primitives::Get(PrimitiveType type) {
    // Indexed by the enum's value, so the size must grow with PrimitiveType.
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& m = cache[static_cast<int>(type)];
    if (!m) m = Build(type);
    return m;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(name.empty() ? TypeName(type) : std::move(name), parent);
    go->AddComponent<MeshRenderer>(Primitives::Get(type),
                                   Material::Create("Default", Color(0.8f, 0.8f, 0.8f)));
    return go;
}

}  // namespace Engine
