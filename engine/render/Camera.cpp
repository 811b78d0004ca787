/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, which main() searches. Conversions between world and
 * screen pass through viewport space in both directions, worked out on each call from the
 * transform, the field of view and pixelRect. The frustum planes come from the combined matrix and
 * serve the visibility test.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/platform/Screen.h"

namespace Engine {
namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> all;
    return all;
}
Ref<Camera>& currentCamera() {
    static Ref<Camera> current;
    return current;
}
}  // namespace

// The list holds raw pointers, so a camera still registered must leave it before its memory goes.
Camera::~Camera() {
    if (registered_) std::erase(registry(), this);
}

void Camera::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void Camera::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

const std::vector<Camera*>& Camera::allCameras() { return registry(); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    for (Camera* c : registry())
        if (Camera* replaced = c->standsInFor.get())
            if (replaced != c && replaced->gameObject()->CompareTag("MainCamera")) return replaced;
    return registry().empty() ? nullptr : registry().front();
}

Camera* Camera::current() {
    Camera* c = currentCamera().get();
    return c && c->isActiveAndEnabled() ? c : main();
}

void Camera::SetupCurrent(Camera* camera) { currentCamera() = camera; }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetW_ > 0 ? targetW_ : Screen::width());
    float h = static_cast<float>(targetH_ > 0 ? targetH_ : Screen::height());
    // Clamping both edges rather than the size cuts off what lies outside: x -0.5 with width 1
    // gives edges 0 and 0.5, so 960 of 1920 pixels.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    return Rect(std::round(x0 * w), std::round(y0 * h), std::round((x1 - x0) * w),
                std::round((y1 - y0) * h));
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// Unit scale is passed so that a scaled object does not distort the view; ViewportToWorldPoint
// leaves scale out too.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    // Perspective: the projected x, y are view x, y over the depth, scaled by the frustum's
    // half-size at depth 1.
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // A point in the camera's own plane would divide by zero. The returned z keeps the true depth,
    // negative behind the camera, where x and y come out mirrored.
    float d = v.z != 0.0f ? v.z : 1e-20f;
    float nx = v.x / (d * tanHalf * aspect());
    float ny = v.y / (d * tanHalf);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float d = vp.z;
    // Inverse of WorldToViewportPoint: 0..1 becomes -1..1, then grows with depth. At 60 degrees,
    // aspect 1 and depth 10, viewport x 1 gives 1 * 10 * 0.577 = 5.77 to the right.
    Vector3 local((vp.x * 2 - 1) * d * tanHalf * aspect(), (vp.y * 2 - 1) * d * tanHalf, d);
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> Camera::frustumPlanes() const {
    Matrix4x4 m = viewProjectionMatrix();
    auto row = [&](int r) { return std::array<float, 4>{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    auto w = row(3);
    std::array<Plane, 6> out;
    // Clip space keeps -w <= x, y, z <= w: each inequality is a plane (w +- row).
    for (int i = 0; i < 6; ++i) {
        // i / 2 picks the x, y or z row and the parity picks the sign: i = 3 gives w - y, the top
        // plane.
        auto r = row(i / 2);
        float s = (i % 2 == 0) ? 1.0f : -1.0f;
        Vector3 n(w[0] + s * r[0], w[1] + s * r[1], w[2] + s * r[2]);
        float d = w[3] + s * r[3];
        float len = n.magnitude();
        // Dividing d by the same length makes distances come out in world units, which the box
        // test's reach relies on.
        out[i] = Plane{n / len, d / len};
    }
    return out;
}

bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // Half-size of the box along the normal. With normal (1, 0, 0) and extents.x 2, a centre
        // at distance -1.5 gives 0.5 and stays, while -3 gives -1 and is out. A box outside near a
        // frustum corner may still pass, as no single plane excludes it.
        float reach = Mathf::Abs(p.normal.x) * b.extents.x + Mathf::Abs(p.normal.y) * b.extents.y +
                      Mathf::Abs(p.normal.z) * b.extents.z;
        if (p.GetDistanceToPoint(b.center) + reach < 0) return false;
    }
    return true;
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
    return TestPlanesAABB(frustumPlanes(), worldBounds);
}

}  // namespace Engine
