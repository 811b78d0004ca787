// Camera maths: the conversions between world, viewport and screen space, rays through pixels,
// Camera::main and frustum visibility.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

using namespace Engine;

namespace {

// Checks the camera's conversions against each other and against positions worked out by hand,
// then picking rays, the choice of main camera and visibility tests. Pixel results depend on the
// global Screen size, so the fixture sets 540 by 960 before each test and resets it afterwards.
// Tests get their cameras from MakeCamera and then set the lens fields directly on the component.
// HitSphere gives a separate geometric check of the rays, and ExpectNear compares points one axis
// at a time.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(540, 960); }
    void TearDown() override { Screen::Reset(); }

    // Tag and pose are in place before the Camera component is added. A null tag leaves the
    // object's own tag alone. Callers remove a camera by destroying its GameObject, not the
    // returned component.
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const char* tag = nullptr) {
        GameObject* go = GameObject::Create("cam");
        if (tag) go->SetTag(tag);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    World world;
};

// Distance along the ray to the first hit with a sphere, if any.
std::optional<float> HitSphere(const Ray& ray, const Vector3& centre, float radius) {
    // Solves |origin + t * direction - centre| = radius for t. The direction must have length 1,
    // which makes the quadratic's leading factor 1 and lets b be half the linear term. With the
    // origin 5 in front of a sphere of radius 1 and aimed at its centre, b = -5, c = 24, disc = 1
    // and t = 4.
    Vector3 oc = ray.origin - centre;
    float b = Vector3::Dot(oc, ray.direction);
    float c = oc.sqrMagnitude() - radius * radius;
    float disc = b * b - c;
    // A negative discriminant means that the whole line misses the sphere.
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    // The smaller root is the entry point. When it is negative the sphere lies behind the origin
    // or the origin is inside it, and both count as no hit.
    if (t < 0) return std::nullopt;
    return t;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(CameraTest, ScreenAndWorldConversionsAreInverse) {
    struct Case {
        Vector3 camPos, camEuler;
        float fov;
        Rect rect;
        Vector3 world;
    };
    // The poses mix pitch, yaw and roll, different fields of view and a viewport that covers a
    // quarter of the screen. The last one looks almost straight down.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {0, 0, 1, 1}, {0, 0, 5}},
        {{0, 1.7f, -5}, {12, 0, 0}, 60, {0, 0, 1, 1}, {1.5f, 0.3f, 2}},
        {{3, 2, 1}, {30, -140, 5}, 45, {0, 0, 1, 1}, {1, 0, -4}},
        {{0, 0, 0}, {0, 90, 0}, 90, {0.5f, 0.25f, 0.5f, 0.5f}, {40, -3, 7}},
        {{-2, 5, -2}, {89, 0, 0}, 30, {0, 0, 1, 1}, {-2.2f, 0, -1.5f}},
    };
    for (const Case& c : cases) {
        Camera* cam = MakeCamera(c.camPos, c.camEuler);
        cam->fieldOfView = c.fov;
        cam->rect = c.rect;
        Vector3 s = cam->WorldToScreenPoint(c.world);
        // z is the distance in front of the camera along its forward axis.
        EXPECT_NEAR(s.z, Vector3::Dot(c.world - c.camPos, cam->transform()->forward()), 1e-3f);
        // The depth in s.z goes back in with the pixel: without it a pixel stands for a whole ray
        // and the point could not be recovered.
        ExpectNear(cam->ScreenToWorldPoint(s), c.world, 1e-3f);
        Vector3 v = cam->WorldToViewportPoint(c.world);
        ExpectNear(cam->ViewportToWorldPoint(v), c.world, 1e-3f);
        // Pixel values run into the hundreds, where float rounding is coarser, so the tolerance is
        // wider than for world units.
        ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f);
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenPointsFollowTheFieldOfViewAndAspect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90;  // tan(45) = 1: the top edge at depth d is d up
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    // The centre of a 540 by 960 screen is pixel (270, 480), and z carries the depth of 10.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f);
    // At depth 10 with tan(45) = 1 the half height is 10, so y = 480 + 480 * 10 / 10 = 960.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {270, 960, 10}, 1e-2f);
    // The field of view is vertical, so the horizontal half extent is scaled by the aspect: 10 *
    // 540 / 960 = 5.625. A point that far left and 10 down lands on pixel (0, 0).
    float halfWidth = 10.0f * 540.0f / 960.0f;
    ExpectNear(cam->WorldToScreenPoint({-halfWidth, -10, 10}), {0, 0, 10}, 1e-2f);
    // Origin bottom-left: a point up and right of centre has larger pixel coordinates.
    Vector3 p = cam->WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(p.x, 270);
    EXPECT_GT(p.y, 480);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheirPixel) {
    Camera* cam = MakeCamera({1, 2, -3}, {20, 35, 0});
    cam->nearClipPlane = 0.5f;
    // The centre, two opposite corners and an off-centre pixel, so that strongly slanted rays are
    // covered too.
    const Vector3 pixels[] = {{270, 480, 0}, {0, 0, 0}, {539, 959, 0}, {100, 800, 0}};
    for (const Vector3& px : pixels) {
        Ray r = cam->ScreenPointToRay(px);
        EXPECT_NEAR(r.direction.magnitude(), 1.0f, 1e-5f);
        // The near distance is measured along the camera's forward axis, not along the ray, so
        // even a corner ray starts at depth 0.5.
        EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, 0.5f, 1e-4f);
        // Every point along the ray lands on the same pixel.
        for (float d : {1.0f, 7.0f, 60.0f}) {
            Vector3 back = cam->WorldToScreenPoint(r.GetPoint(d));
            EXPECT_NEAR(back.x, px.x, 1e-2f);
            EXPECT_NEAR(back.y, px.y, 1e-2f);
        }
    }
    ExpectNear(cam->ViewportPointToRay({0.5f, 0.5f, 0}).direction, cam->transform()->forward(),
               1e-5f);
}

TEST_F(CameraTest, APixelsRayHitsTheObjectDrawnThere) {
    Camera* cam = MakeCamera({0, 1.6f, -6}, {8, 10, 0});
    const Vector3 centre(1.2f, 0.8f, 3.0f);
    const float radius = 0.5f;
    Vector3 px = cam->WorldToScreenPoint(centre);
    auto hit = HitSphere(cam->ScreenPointToRay(px), centre, radius);
    ASSERT_TRUE(hit.has_value());
    // A ray aimed at the centre meets the front of the sphere one radius before it gets there.
    EXPECT_NEAR(*hit, (centre - cam->ScreenPointToRay(px).origin).magnitude() - radius, 1e-2f);
    // The sphere's edge on screen: pixels a little inside hit, a little outside miss.
    Vector3 edge = cam->WorldToScreenPoint(centre + cam->transform()->right() * radius);
    // The radius in pixels, measured at the centre's depth. Perspective shifts the true outline
    // slightly, which is why the checks below stay 10% away from it on either side.
    float r = edge.x - px.x;
    // Above 10 pixels, that 10% margin is more than one pixel wide.
    ASSERT_GT(r, 10.0f);
    EXPECT_TRUE(HitSphere(cam->ScreenPointToRay({px.x + r * 0.9f, px.y, 0}), centre, radius));
    EXPECT_FALSE(HitSphere(cam->ScreenPointToRay({px.x + r * 1.1f, px.y, 0}), centre, radius));
    // Pixels are square here, so the radius measured sideways also serves for the vertical check.
    EXPECT_FALSE(HitSphere(cam->ScreenPointToRay({px.x, px.y - r * 1.1f, 0}), centre, radius));
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera({}, {});
    Camera* b = MakeCamera({}, {});
    // With no tagged camera the one created first wins.
    EXPECT_EQ(Camera::main(), a);
    Camera* tagged = MakeCamera({}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    // The component stays enabled, but an inactive GameObject takes its camera out of the choice
    // as well.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
    DestroyImmediate(tagged->gameObject());
    DestroyImmediate(b->gameObject());
    // Camera a still exists, but its object is inactive, so it is neither main nor counted.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, FrustumVisibilityOfBoxes) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 60;
    cam->nearClipPlane = 1;
    cam->farClipPlane = 100;
    struct Case {
        Vector3 centre, size;
        bool visible;
        const char* what;
    };
    // At depth 10 the half height is 10 * tan(30), about 5.77. A unit box centred at y = 7 starts
    // at 6.5 and is out, while one at 6.2 starts at 5.7 and is in. Along z, the box at 101 starts
    // at 100.5, past the far plane, while the one at 100 starts at 99.5. The last box has all its
    // corners outside the view, so testing corners alone would miss it.
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, true, "ahead"},
        {{0, 0, -10}, {1, 1, 1}, false, "behind"},
        {{0, 0, 0.4f}, {0.2f, 0.2f, 0.2f}, false, "between the eye and the near plane"},
        {{0, 0, 1}, {0.2f, 0.2f, 0.2f}, true, "across the near plane"},
        {{0, 0, 101}, {1, 1, 1}, false, "beyond the far plane"},
        {{0, 0, 100}, {1, 1, 1}, true, "across the far plane"},
        {{20, 0, 10}, {1, 1, 1}, false, "far to the right"},
        {{0, 7, 10}, {1, 1, 1}, false, "above the top edge"},
        {{0, 6.2f, 10}, {1, 1, 1}, true, "touching the top edge"},
        {{0, 0, 0}, {500, 500, 500}, true, "around the camera"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cam->IsVisible(Bounds(c.centre, c.size)), c.visible) << c.what;
}

TEST_F(CameraTest, RendererIsVisibleToAnyEnabledCamera) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube, "box");
    go->transform()->SetPosition({0, 0, 10});
    auto* r = go->GetComponent<MeshRenderer>();
    EXPECT_FALSE(r->isVisible()) << "no camera";
    // Turned by 180 degrees, this camera has the box at z = 10 behind it.
    Camera* away = MakeCamera({0, 0, 0}, {0, 180, 0});
    EXPECT_FALSE(r->isVisible());
    Camera* toward = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(r->isVisible());
    toward->SetEnabled(false);
    EXPECT_FALSE(r->isVisible());
    // The answer follows the camera's new direction at once, with no frame step in between.
    away->transform()->SetEulerAngles({0, 0, 0});
    EXPECT_TRUE(r->isVisible());
    r->SetEnabled(false);
    EXPECT_FALSE(r->isVisible()) << "a disabled renderer is never visible";
    r->SetEnabled(true);
    // Bounds follow the transform's scale: a long box reaching into view is visible.
    go->transform()->SetPosition({0, 0, -10});
    EXPECT_FALSE(r->isVisible());
    // At z = -10 a length of 30 spans -25 to 5, so the front end reaches past the camera into
    // view.
    go->transform()->SetLocalScale({1, 1, 30});
    EXPECT_TRUE(r->isVisible());
}
