// Built-in meshes: sizes, outward-facing clockwise triangles, normals, UVs, and the squash and
// stretch shapes as MeshRenderer applies them.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace Engine;

namespace {
// Runs the built-in meshes through one table of expected sizes, checking geometry, winding and the
// two blend shapes. The closed flag decides whether a triangle can also be tested against the
// direction from the centre, which makes sense only for shapes that surround their origin. Blend
// shape tests go through a MeshRenderer, which works out the morphed bounds and normals from its
// weights and leaves the shared mesh unchanged. The last test covers weights and shape data that
// do not fit the mesh.
struct Shape {
    PrimitiveType type;
    const char* name;
    Vector3 size;
    bool closed;  // encloses its origin
};
const Shape kShapes[] = {
    {PrimitiveType::Cube, "cube", {1, 1, 1}, true},
    {PrimitiveType::Sphere, "sphere", {1, 1, 1}, true},
    {PrimitiveType::Capsule, "capsule", {1, 2, 1}, true},
    {PrimitiveType::Cylinder, "cylinder", {1, 2, 1}, true},
    {PrimitiveType::Plane, "plane", {10, 0, 10}, false},
    {PrimitiveType::Quad, "quad", {1, 1, 0}, false},
};
}  // namespace

TEST(Primitives, SizesNormalsAndUVs) {
    for (const Shape& s : kShapes) {
        const Mesh& m = *Primitives::Get(s.type);
        SCOPED_TRACE(s.name);
        Vector3 size = m.bounds().size();
        EXPECT_NEAR(size.x, s.size.x, 1e-3f);
        EXPECT_NEAR(size.y, s.size.y, 1e-3f);
        EXPECT_NEAR(size.z, s.size.z, 1e-3f);
        // Each mesh is centred on its origin; the winding test relies on this when it takes a
        // triangle's position as its outward direction.
        EXPECT_NEAR(m.bounds().center.magnitude(), 0, 1e-4f);
        ASSERT_EQ(m.normals().size(), m.vertices().size());
        ASSERT_EQ(m.uv().size(), m.vertices().size());
        for (const Vector3& n : m.normals()) EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
        for (const Vector2& t : m.uv()) {
            EXPECT_GE(t.x, -1e-5f);
            EXPECT_LE(t.x, 1 + 1e-5f);
            EXPECT_GE(t.y, -1e-5f);
            EXPECT_LE(t.y, 1 + 1e-5f);
        }
        // Six indices are two triangles, the least that can make up a rectangle.
        EXPECT_GE(m.GetTriangles(0).size(), 6u);
    }
}

// The renderer culls counter-clockwise faces: every triangle must be clockwise seen from the
// side its normals face, and on closed shapes face away from the centre.
TEST(Primitives, TrianglesAreClockwiseFromOutside) {
    for (const Shape& s : kShapes) {
        const Mesh& m = *Primitives::Get(s.type);
        SCOPED_TRACE(s.name);
        const auto& v = m.vertices();
        const auto& n = m.normals();
        const auto& t = m.GetTriangles(0);
        int wrong = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            // In these left-handed axes the cross product points at the viewer who sees a, b, c
            // clockwise. For (0,0,0), (0,1,0), (1,0,0) it is (0, 0, -1), towards a camera looking
            // along +Z.
            Vector3 face = Vector3::Cross(b - a, c - a);
            // Adding the three normals gives an average direction, which is enough on curved
            // shapes where each corner differs. Zero counts as wrong, so a triangle with no area
            // fails too.
            if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0) ++wrong;
            if (s.closed && Vector3::Dot(face, (a + b + c) / 3.0f) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
    // The open ones face up and towards a camera looking along +Z.
    EXPECT_EQ(Primitives::Get(PrimitiveType::Plane)->normals()[0], Vector3::up());
    EXPECT_EQ(Primitives::Get(PrimitiveType::Quad)->normals()[0], Vector3::back());
}

TEST(Primitives, SquashAndStretchScaleTheShape) {
    World world;
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        auto* r = GameObject::Create(s.name)->AddComponent<MeshRenderer>(Primitives::Get(s.type));
        // Weights are set by index below, so the constants must match the order in which the mesh
        // stores its named shapes.
        ASSERT_EQ(r->mesh()->GetBlendShapeIndex("Squash"), PrimitiveShape::Squash);
        ASSERT_EQ(r->mesh()->GetBlendShapeIndex("Stretch"), PrimitiveShape::Stretch);
        EXPECT_FALSE(r->hasMorph());
        r->SetBlendShapeWeight(PrimitiveShape::Squash, 100);
        Vector3 squashed = r->localBounds().size();
        EXPECT_NEAR(squashed.x, s.size.x * 1.4f, 1e-3f);
        EXPECT_NEAR(squashed.y, s.size.y * 0.5f, 1e-3f);
        // Half weight goes half of the way from full height to 0.5, which is 0.75 of the original.
        r->SetBlendShapeWeight(PrimitiveShape::Squash, 50);
        EXPECT_NEAR(r->localBounds().size().y, s.size.y * 0.75f, 1e-3f) << "weights mix linearly";
        // Weights add up, so Squash is cleared first to measure Stretch by itself.
        r->SetBlendShapeWeight(PrimitiveShape::Squash, 0);
        r->SetBlendShapeWeight(PrimitiveShape::Stretch, 100);
        EXPECT_NEAR(r->localBounds().size().y, s.size.y * 1.5f, 1e-3f);
        // Blending normals changes their length, so they have to be normalised again.
        for (const Vector3& n : r->morphedNormals()) EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
        // The shared mesh itself is untouched.
        EXPECT_NEAR(r->mesh()->bounds().size().y, s.size.y, 1e-3f);
    }
}

TEST(Primitives, SquashedSphereNormalsLeanTowardsTheFlatTop) {
    World world;
    auto* r =
        GameObject::Create("s")->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Sphere));
    const auto& base = r->mesh()->normals();
    r->SetBlendShapeWeight(PrimitiveShape::Squash, 100);
    const auto& morphed = r->morphedNormals();
    // Flattening a sphere turns its side normals upwards (towards the flatter top).
    int leaning = 0, sides = 0;
    // Only the slanted normals are tested: those near the sides have little upward part to grow,
    // and those near the top already point almost straight up. For a sphere scaled by 1.4 sideways
    // and 0.5 in height, a normal with y = 0.6 ends up at about 0.90.
    for (std::size_t i = 0; i < base.size(); ++i)
        if (base[i].y > 0.3f && base[i].y < 0.9f) {
            ++sides;
            leaning += morphed[i].y > base[i].y;
        }
    ASSERT_GT(sides, 0);
    EXPECT_EQ(leaning, sides);
}

TEST(Primitives, WeightsForShapesTheMeshLacksAreIgnored) {
    World world;
    auto* r =
        GameObject::Create("r")->AddComponent<MeshRenderer>(Primitives::Get(PrimitiveType::Cube));
    // Indices past the end and below zero are both ignored, and reading one back gives 0.
    r->SetBlendShapeWeight(7, 100);
    r->SetBlendShapeWeight(-1, 100);
    EXPECT_EQ(r->GetBlendShapeWeight(7), 0);
    EXPECT_FALSE(r->hasMorph());
    auto plain = std::make_shared<Mesh>();
    plain->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    plain->SetTriangles({0, 2, 1});
    // The weight is set while the cube, which has this shape, is still in place. After the swap it
    // must not count as a morph, and the morphed vertices are simply the new mesh's three.
    r->SetBlendShapeWeight(PrimitiveShape::Squash, 100);
    r->SetMesh(plain);
    EXPECT_FALSE(r->hasMorph()) << "the new mesh has no shapes";
    EXPECT_EQ(r->morphedVertices().size(), 3u);
    LogCapture log;
    // One offset for a mesh of three vertices does not match, so the shape is refused with -1 and
    // an error that names it.
    EXPECT_EQ(plain->AddBlendShape("bad", {{0, 1, 0}}), -1);
    EXPECT_TRUE(log.Contains(LogType::Error, "bad"));
}
