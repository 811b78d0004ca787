#pragma once
// A perspective camera looking along its object's +Z, and the conversions between world,
// viewport (0..1 across the camera's rect, origin bottom-left) and screen (pixels, origin
// bottom-left) space. The z of a screen or viewport point is the distance in world units in
// front of the camera, along its forward axis.
//
// Camera::main() is the enabled camera tagged "MainCamera"; else, while a stand-in renders in
// place of the tagged camera (standsInFor), that tagged camera; else the first enabled camera.
// Camera::current() is the camera the player sees the world through (SetupCurrent).
// The maths need no GPU, so headless runs convert points exactly as windowed ones.
#include <array>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace Engine {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of RenderSettings
    SolidColor,  // backgroundColor
    Depth,       // keep the colour, clear depth only (an overlay camera)
    Nothing,
};

// A plane n.p + d = 0 with n pointing to the inside of the frustum.
struct Plane {
    Vector3 normal;
    float distance = 0;
    float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
};

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Lower depth draws first; higher ones draw over it.
    float depth = 0;
    // Part of the screen drawn to, in viewport units.
    Rect rect{0, 0, 1, 1};

    // Pixel rect on the screen (or on the target size, when set).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Renders to a target of this size instead of the screen (0 x 0: the screen).
    void SetTargetSize(int width, int height) { targetW_ = width, targetH_ = height; }

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    // Projection times view: world to GL clip space.
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // Ray from the near plane through that pixel / viewport point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Left, right, bottom, top, near, far; normals point inwards.
    std::array<Plane, 6> frustumPlanes() const;
    bool IsVisible(const Bounds& worldBounds) const;

    // A camera that renders in place of another one that is switched off meanwhile (a free
    // camera for footage): while this one is enabled, main() keeps answering the replaced
    // camera when it is the tagged one, so game code goes on aiming and framing with it.
    Ref<Camera> standsInFor;

    static Camera* main();
    // The camera last made current while it is enabled on an active object, else main().
    static Camera* current();
    // Makes `camera` the current one (null: back to main()).
    static void SetupCurrent(Camera* camera);
    // Enabled cameras on active objects, in the order they became so.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    int targetW_ = 0, targetH_ = 0;
    bool registered_ = false;
};

// Frustum culling helpers.
bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

}  // namespace Engine
