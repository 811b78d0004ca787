/*
 * Marks the point a held finger aims at with a disc and dot that face the camera and keep their
 * size on screen. The touch handlers only record whether a finger is down and where; LateUpdate
 * does the rest each frame, asking the ShooterPlayer on the same object for the ray and its
 * target. Awake builds the marker inactive and subscribes the handlers, which stay subscribed
 * until OnDestroy.
 */
#include "gameplay/AimMarker.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Ray.h"
#include "framework/Controller.h"
#include "gameplay/ShooterPlayer.h"

using Engine::Vector3;

namespace {
// Pale and see-through, so what is aimed at shows through the disc; the dot is solid.
std::shared_ptr<Engine::Material> DiscMaterial() {
    // The lambda runs on the first call only, so all markers share one material and a change to it
    // shows on each of them.
    static auto m = [] {
        auto d = Engine::Material::CreateTransparent("AimDisc", {1.0f, 1.0f, 1.0f, 0.45f});
        d->lit = false;
        return d;
    }();
    return m;
}
std::shared_ptr<Engine::Material> DotMaterial() {
    static auto m = [] {
        auto d = Engine::Material::Create("AimDot", {1.0f, 0.78f, 0.1f, 1.0f});
        d->lit = false;
        return d;
    }();
    return m;
}

Engine::GameObject* Piece(Engine::PrimitiveType type, const char* name, Engine::Transform* parent,
                          const Vector3& scale, const std::shared_ptr<Engine::Material>& material) {
    Engine::GameObject* go = Engine::CreatePrimitive(type, name, parent);
    go->transform()->SetLocalScale(scale);
    auto* r = go->GetComponent<Engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->castShadows = false;
    r->receiveShadows = false;
    return go;
}
}  // namespace

void AimMarker::Awake() {
    Build();
    Brisk::Controller::OnTouchEnter.Add(this, &AimMarker::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Add(this, &AimMarker::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Add(this, &AimMarker::Controller_OnTouchRelease);
}

void AimMarker::OnDestroy() {
    Brisk::Controller::OnTouchEnter.Remove(this, &AimMarker::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Remove(this, &AimMarker::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Remove(this, &AimMarker::Controller_OnTouchRelease);
}

void AimMarker::Build() {
    // A unit marker (diameter 1) whose local +Y faces the camera: the cylinder's flat faces.
    Engine::GameObject* root = Engine::GameObject::Create("AimMarker", transform());
    Piece(Engine::PrimitiveType::Cylinder, "Disc", root->transform(), {1.0f, 0.01f, 1.0f},
          DiscMaterial());
    // The dot is raised along local +Y, the side turned to the camera, so it sits in front of the
    // disc.
    Piece(Engine::PrimitiveType::Cylinder, "Dot", root->transform(), {0.3f, 0.02f, 0.3f},
          DotMaterial())
        ->transform()
        ->SetLocalPosition({0, 0.02f, 0});
    root->SetActive(false);
    marker = root->transform();
}

bool AimMarker::shown() const { return marker && marker->gameObject()->activeSelf(); }

void AimMarker::Controller_OnTouchEnter(Engine::Vector2 position) {
    held_ = true;
    finger_ = position;
}

void AimMarker::Controller_OnTouchDrag(Engine::Vector2 position) {
    // A drag alone also counts as held, so the marker works even if it did not see the touch
    // begin.
    held_ = true;
    finger_ = position;
}

void AimMarker::Controller_OnTouchRelease(Engine::Vector2 /*position*/) { held_ = false; }

void AimMarker::LateUpdate() {
    Engine::Transform* m = marker.get();
    if (!m) return;
    ShooterPlayer* thrower = GetComponent<ShooterPlayer>();
    Engine::Camera* cam = Engine::Camera::main();
    Engine::Ray ray;
    // AimRay comes last so that it runs only with a live thrower and a camera, and ray is used
    // below only when it succeeded. The conditions are tested afresh each frame: a thrower who
    // loses canShoot hides the marker under a resting finger, and regaining it brings the marker
    // back.
    const bool wanted = held_ && thrower && thrower->canShoot && !thrower->isDefeated && cam &&
                        thrower->AimRay(finger_, ray);
    if (!wanted) {
        if (m->gameObject()->activeSelf()) m->gameObject()->SetActive(false);
        return;
    }
    bool hit = false;
    aimPoint_ = thrower->AimTarget(ray, &hit);
    const Vector3 eye = cam->transform()->position();
    // On a miss there is no surface to mark, so the disc is drawn skyDistance along the ray, while
    // aimPoint_ still holds what AimTarget returned.
    Vector3 at = hit ? aimPoint_ : ray.GetPoint(skyDistance);
    const float distance = Vector3::Distance(eye, at);
    // The same size on screen at any distance (size = k x its distance from the eye), drawn
    // 0.6 of its size in front of the surface it marks, so a limb or the ground does not cut
    // through it: at distance d / (1 + 0.6 k).
    const float k =
        2.0f * std::tan(cam->fieldOfView * 0.5f * Engine::Mathf::Deg2Rad) * screenFraction;
    // With a 60 degree view and screenFraction 0.05, k is about 0.0577. A surface 10 away gives
    // placed = 10 / 1.0346 = 9.665 and size = 0.558, which leaves a gap of 0.335, or 0.6 of the
    // size.
    const float placed = distance / (1.0f + 0.6f * k);
    const float size = placed * k;
    const Vector3 towardEye = (eye - at).normalized();
    // Measured back from the eye along the same line, so the marker still covers the aimed point
    // on screen.
    at = eye - towardEye * placed;
    m->SetPosition(at);
    m->SetRotation(Engine::Quaternion::FromToRotation(Vector3::up(), towardEye));
    m->SetLocalScale(Vector3::one() * size);
    // Shown only after it has been placed, so it does not appear at the spot where it was last
    // hidden.
    if (!m->gameObject()->activeSelf()) m->gameObject()->SetActive(true);
}
