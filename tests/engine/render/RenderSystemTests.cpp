// The render step without a GPU: what reaches the backend, in what order, and what is culled.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

// Builds a world holding one camera and a render system whose backend records draws instead of
// making them. Some tests step the world and read that record; others call
// RenderSystem::BuildFrame directly and inspect the passes, leaving the backend out. The raw
// pointers don't own anything: the system is handed over to the world, and the camera belongs to
// its object.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests below depend on this size: half of it is the 270 x 480 viewport, and 960 is the
        // height in the pixel sizes of distant spheres.
        Screen::SetResolution(540, 960);
        system = world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
        GameObject* camGo = GameObject::Create("cam");
        camera = camGo->AddComponent<Camera>();
    }
    void TearDown() override {
        // Screen and RenderSettings are global, so a changed value such as lowDetailPixels would
        // otherwise carry over into the next test.
        Screen::Reset();
        RenderSettings::Reset();
    }
    // The unchecked cast holds because SetUp gives the system a NullRenderer; a test that swaps
    // the backend must not use this.
    NullRenderer& backend() { return static_cast<NullRenderer&>(system->backend()); }
    MeshRenderer* Box(const Vector3& at, std::shared_ptr<Material> m = nullptr) {
        GameObject* go = CreatePrimitive(PrimitiveType::Cube);
        go->transform()->SetPosition(at);
        auto* r = go->GetComponent<MeshRenderer>();
        // Without a material argument the cube keeps the one CreatePrimitive gave it, which the
        // tests count on being opaque.
        if (m) r->SetSharedMaterial(m);
        return r;
    }
    bool Drawn(const Renderer* r) {
        const auto& d = backend().drawn();
        return std::find(d.begin(), d.end(), r) != d.end();
    }
    World world;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RenderSystemTest, OnlyEnabledRenderersOnActiveObjectsInViewAreDrawn) {
    // The first three boxes share one spot in view, so only their flags can tell them apart; the
    // fourth differs only by its place.
    MeshRenderer* shown = Box({0, 0, 5});
    MeshRenderer* disabled = Box({0, 0, 5});
    MeshRenderer* inactive = Box({0, 0, 5});
    MeshRenderer* behind = Box({0, 0, -5});
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    world.Step();
    EXPECT_TRUE(Drawn(shown));
    EXPECT_FALSE(Drawn(disabled));
    EXPECT_FALSE(Drawn(inactive));
    EXPECT_FALSE(Drawn(behind));
    // The total also catches a stray draw that belongs to none of the four boxes.
    EXPECT_EQ(backend().drawCallCount(), 1);
    // With this box enabled again two boxes could be drawn, so the zero below can come only from
    // the camera.
    disabled->SetEnabled(true);
    camera->SetEnabled(false);
    world.Step();
    EXPECT_EQ(backend().drawCallCount(), 0) << "no enabled camera, nothing drawn";
}

TEST_F(RenderSystemTest, OpaqueNearFirstThenTransparentFarFirst) {
    auto glass = Material::CreateTransparent("glass", Color(1, 1, 1, 0.5f));
    // Created in an order that matches neither sort. nearGlass at z = 3 is the closest of all, yet
    // it must come last.
    MeshRenderer* farGlass = Box({0, 0, 20}, glass);
    MeshRenderer* nearOpaque = Box({0, 0, 4});
    MeshRenderer* nearGlass = Box({0, 0, 3}, glass);
    MeshRenderer* farOpaque = Box({0, 0, 12});
    world.Step();
    std::vector<const Renderer*> expected = {nearOpaque, farOpaque, farGlass, nearGlass};
    EXPECT_EQ(backend().drawn(), expected);
}

TEST_F(RenderSystemTest, RenderQueueAndSortingOrderComeBeforeDistance) {
    auto late = Material::Create("late", Color::white());
    // The nearest box gets the later queue and so draws last, even after mid, whose sortingOrder
    // is higher: the queue is compared before the sorting order.
    late->renderQueue = RenderQueue::Geometry + 10;
    MeshRenderer* nearLate = Box({0, 0, 3}, late);
    MeshRenderer* far = Box({0, 0, 15});
    MeshRenderer* mid = Box({0, 0, 8});
    // Puts the box at z = 8 behind the one at z = 15 in the order, where distance alone would draw
    // it first.
    mid->sortingOrder = 1;
    world.Step();
    std::vector<const Renderer*> expected = {far, mid, nearLate};
    EXPECT_EQ(backend().drawn(), expected);
}

TEST_F(RenderSystemTest, EachSubMeshIsADrawWithItsMaterial) {
    auto mesh = std::make_shared<Mesh>();
    // The vertices themselves lie at z = 5, so the object can stay at the origin and still be in
    // view.
    mesh->SetVertices({{0, 0, 5}, {1, 0, 5}, {0, 1, 5}, {1, 1, 5}});
    mesh->SetTriangles({0, 2, 1}, 0);
    mesh->SetTriangles({1, 2, 3}, 1);
    auto* r = GameObject::Create("two")->AddComponent<MeshRenderer>(mesh);
    auto red = Material::Create("red", Color::red());
    auto glass = Material::CreateTransparent("glass", Color(0, 0, 1, 0.5f));
    // Materials pair with submeshes by index: red with 0, glass with 1.
    r->SetSharedMaterials({red, glass});
    RenderFrame frame;
    RenderSystem::BuildFrame(frame);
    ASSERT_EQ(frame.passes.size(), 1u);
    ASSERT_EQ(frame.passes[0].opaque.size(), 1u);
    ASSERT_EQ(frame.passes[0].transparent.size(), 1u);
    EXPECT_EQ(frame.passes[0].opaque[0].material, red.get());
    // Going into the transparent list doesn't renumber the draw: it is entry 0 there but still
    // submesh 1 with material 1.
    EXPECT_EQ(frame.passes[0].transparent[0].subMesh, 1);
    EXPECT_EQ(frame.passes[0].transparent[0].materialIndex, 1);
}

TEST_F(RenderSystemTest, GroundShadowsComeFromOpaqueCastersAboveThePlane) {
    // The camera looks straight down from above, so the boxes near the origin are in view.
    camera->transform()->SetPosition({0, 10, 0});
    camera->transform()->SetEulerAngles({90, 0, 0});
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetEulerAngles({60, 30, 0});
    auto* light = sun->AddComponent<Light>();
    GameObject* ground = CreatePrimitive(PrimitiveType::Plane);
    // Of the four boxes only this one may cast. The others each fail one condition: the flag is
    // off, the material is transparent, or the box lies under the plane (centre at -3, top at
    // -2.5).
    MeshRenderer* floating = Box({0, 2, 0});
    MeshRenderer* noShadow = Box({1, 2, 0});
    noShadow->castShadows = false;
    Box({-1, 2, 0}, Material::CreateTransparent("glass", Color(1, 1, 1, 0.3f)));
    MeshRenderer* sunk = Box({2, -3, 0});
    (void)ground;
    (void)sunk;
    RenderFrame frame;
    RenderSystem::BuildFrame(frame);
    ASSERT_EQ(frame.passes[0].shadows.size(), 1u);
    EXPECT_EQ(frame.passes[0].shadows[0].renderer, floating);
    // The caster's flattened points land on the plane along the light.
    Vector3 top = frame.passes[0].shadows[0].model.MultiplyPoint3x4({0.5f, 0.5f, 0.5f});
    // The same local corner, placed by the caster's own transform: it sits at y = 2.5, and its
    // shadow point at 0.
    Vector3 corner = floating->transform()->TransformPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(top.y, 0.0f, 1e-4f);
    // Two unit vectors have a dot product of 1 only when they point the same way, so the corner
    // must have slid along the light and not just dropped.
    Vector3 along = (top - corner).normalized();
    EXPECT_NEAR(Vector3::Dot(along, light->direction()), 1.0f, 1e-4f);
    light->shadows = LightShadows::None;
    // The frame is reused, so this also checks that shadows from the previous build don't linger.
    RenderSystem::BuildFrame(frame);
    EXPECT_TRUE(frame.passes[0].shadows.empty());
}

TEST_F(RenderSystemTest, ParticlesBecomeQuadsAndTheCanvasEmptiesEachFrame) {
    GameObject* go = GameObject::Create("ps");
    go->transform()->SetPosition({0, 0, 6});
    auto* ps = go->AddComponent<ParticleSystem>();
    // No particles over time and no speed: just the seven emitted ones exist, and they stay where
    // the camera sees them.
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->Emit(7);
    Canvas2D::DrawQuad({0, 0, 10, 10}, nullptr, Color::white());
    RenderFrame frame;
    RenderSystem::BuildFrame(frame);
    ASSERT_EQ(frame.passes[0].transparent.size(), 1u);
    EXPECT_EQ(frame.passes[0].transparent[0].kind, DrawKind::Quads);
    // The whole system is one draw with four vertices per particle: 7 x 4 = 28. The canvas quad
    // below takes six, as two triangles.
    EXPECT_EQ(frame.passes[0].transparent[0].vertexCount, 28);
    EXPECT_EQ(frame.canvasVertices->size(), 6u);
    // BuildFrame left the canvas filled, so this step still finds the quad; it is the step that
    // empties it.
    world.Step();
    EXPECT_EQ(backend().canvasVertexCount(), 6);
    EXPECT_TRUE(Canvas2D::vertices().empty());
    world.Step();
    EXPECT_EQ(backend().canvasVertexCount(), 0);
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrder) {
    GameObject* overlayGo = GameObject::Create("overlay");
    auto* overlay = overlayGo->AddComponent<Camera>();
    overlay->depth = 5;
    overlay->clearFlags = CameraClearFlags::Depth;
    camera->depth = 1;
    GameObject* backGo = GameObject::Create("back");
    auto* back = backGo->AddComponent<Camera>();
    back->depth = -1;
    // Half of 540 x 960 in each direction gives the 270 x 480 pixel rect checked below.
    back->rect = Rect(0, 0, 0.5f, 0.5f);
    RenderFrame frame;
    RenderSystem::BuildFrame(frame);
    ASSERT_EQ(frame.passes.size(), 3u);
    // Depths -1, 1 and 5 in turn, although the cameras were created in the order 1, 5, -1.
    EXPECT_EQ(frame.passes[0].camera, back);
    EXPECT_EQ(frame.passes[1].camera, camera);
    EXPECT_EQ(frame.passes[2].camera, overlay);
    EXPECT_EQ(frame.passes[0].pixelRect, Rect(0, 0, 270, 480));
}

TEST_F(RenderSystemTest, SmallDistantShapesDrawTheirLowDetailCopies) {
    auto sphere = Primitives::Get(PrimitiveType::Sphere);
    ASSERT_NE(sphere->lowDetail, nullptr);
    ASSERT_NE(sphere->lowDetail->lowDetail, nullptr);
    EXPECT_LT(sphere->lowDetail->GetTriangles(0).size(), sphere->GetTriangles(0).size() / 2);
    // These are index counts, three per triangle; the 10 leaves some slack for a copy that isn't
    // quite half.
    EXPECT_LT(sphere->lowDetail->lowDetail->GetTriangles(0).size(),
              sphere->lowDetail->GetTriangles(0).size() / 2 + 10);
    auto at = [&](float z) {
        GameObject* go = GameObject::Create("s");
        go->transform()->SetPosition({0, 0, z});
        return go->AddComponent<MeshRenderer>(sphere);
    };
    // A unit sphere is 960 / (2 tan 30 degrees) / z pixels across: 60 at z = 13.9, 30 at 27.7.
    MeshRenderer* near = at(3);
    // By the formula above the spheres measure about 277 pixels at z = 3, 42 at 20, 10 at 80 and 9
    // at 90.
    MeshRenderer* mid = at(20);
    MeshRenderer* far = at(80);
    MeshRenderer* farSquashed = at(90);
    // Smaller on screen than the sphere at 80, so only the shape's weight can keep it on the full
    // mesh.
    farSquashed->SetBlendShapeWeight(PrimitiveShape::Squash, 50);
    auto meshOf = [&](const RenderFrame& f, const Renderer* r) -> const Mesh* {
        for (const DrawCall& d : f.passes[0].opaque)
            if (d.renderer == r) return d.mesh;
        // A culled sphere gives null and fails the comparison instead of crashing the test.
        return nullptr;
    };
    RenderFrame frame;
    RenderSystem::BuildFrame(frame);
    EXPECT_EQ(meshOf(frame, near), sphere.get());
    EXPECT_EQ(meshOf(frame, mid), sphere->lowDetail.get());
    EXPECT_EQ(meshOf(frame, far), sphere->lowDetail->lowDetail.get());
    EXPECT_EQ(meshOf(frame, farSquashed), sphere.get()) << "shapes need the full mesh";
    // No size on screen is below 0 pixels, so even the farthest sphere keeps its full mesh.
    RenderSettings::lowDetailPixels = 0;
    RenderSystem::BuildFrame(frame);
    EXPECT_EQ(meshOf(frame, far), sphere.get());
}
