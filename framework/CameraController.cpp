/*
 * Moves and turns a scene object, either by writing its transform at once or through a coroutine
 * that eases it over several frames. MoveCamera and RotateCamera decide whether a request may
 * start, then hand it to LerpPosition or LerpRotation. Moves and turns keep separate handles and
 * so can overlap, but they share landedAtOnce_, which has to be cleared just before a start and
 * read just after it.
 */
#include "framework/CameraController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace Brisk {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

void CameraController::Awake() {
    if (!cam) {
        Engine::Debug::LogError("Please serialize your cameras for performance");
        cam = GetComponentInChildren<Engine::Camera>();
        if (!cam)
            Engine::Debug::LogError("No camera found in children to bypass missing serialization");
    }
    // Taken even when no camera was found, since ResetCamera needs only the transform.
    startPosition = transform()->position();
}

Vector2 CameraController::RatioToPixelPosition(Vector2 ratio) const {
    const Engine::Camera* c = cam.get();
    if (!c) return Vector2::zero();
    // Not clamped: on a 1080 by 1920 camera (0.5, 0.25) gives (540, 480), and ratios above 1 land
    // outside it.
    return {ratio.x * static_cast<float>(c->pixelWidth()),
            ratio.y * static_cast<float>(c->pixelHeight())};
}

Vector2 CameraController::PixelToRatioPosition(Vector2 pixel) const {
    const Engine::Camera* c = cam.get();
    // A camera with no width or height would make the divisions below divide by zero.
    if (!c || c->pixelWidth() <= 0 || c->pixelHeight() <= 0) return Vector2::zero();
    return {pixel.x / static_cast<float>(c->pixelWidth()),
            pixel.y / static_cast<float>(c->pixelHeight())};
}

void CameraController::ResetCamera() { transform()->SetPosition(startPosition); }

void CameraController::MoveCamera(Vector3 target, bool isLerp, float duration, bool overrideLerp,
                                  bool isIgnoreTimeScale) {
    if (!isLerp) {
        transform()->SetPosition(target);
        return;
    }
    if (positionLerp) {
        if (!overrideLerp) return;
        StopCoroutine(positionLerp);
        // A stopped routine never reaches the line that clears its own handle, so it is cleared
        // here.
        positionLerp = {};
    }
    // The routine runs up to its first wait inside StartCoroutine and may finish there (a zero
    // duration); it clears the handle itself, so the handle is kept only while it still runs.
    landedAtOnce_ = false;
    Engine::CoroutineHandle h = StartCoroutine(LerpPosition(target, duration, isIgnoreTimeScale));
    if (!landedAtOnce_) positionLerp = h;
}

void CameraController::RotateCamera(Quaternion target, bool isLerp, float duration,
                                    bool overrideLerp, bool isIgnoreTimeScale) {
    if (!isLerp) {
        transform()->SetRotation(target);
        return;
    }
    if (rotationLerp) {
        if (!overrideLerp) return;
        StopCoroutine(rotationLerp);
        rotationLerp = {};
    }
    landedAtOnce_ = false;
    Engine::CoroutineHandle h = StartCoroutine(LerpRotation(target, duration, isIgnoreTimeScale));
    if (!landedAtOnce_) rotationLerp = h;
}

namespace {
float FrameTime(bool ignoreTimeScale) {
    // On scaled time a zero frame time adds no progress, so the routine waits where it is.
    return ignoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}
}  // namespace

Engine::Coroutine CameraController::LerpPosition(Vector3 target, float duration,
                                                 bool isIgnoreTimeScale) {
    float progress = 0.0f;
    while (true) {
        // Tested before the division below, so a zero or negative duration lands at once and never
        // divides by zero.
        if (progress >= duration) {
            transform()->SetPosition(target);
            positionLerp = {};
            landedAtOnce_ = true;
            co_return;
        }
        progress += FrameTime(isIgnoreTimeScale);
        const Vector3 current = transform()->position();
        // The share applies to what is left, not to the whole path: with duration 1 and frames of
        // 0.25 it is 0.25, 0.5, 0.75, 1, leaving 0.75, 0.375, 0.094 and 0 of the distance.
        const float t = Engine::Mathf::Clamp01(progress / duration);
        transform()->SetPosition(current + (target - current) * t);
        co_await Engine::NextFrame();
    }
}

Engine::Coroutine CameraController::LerpRotation(Quaternion target, float duration,
                                                 bool isIgnoreTimeScale) {
    float progress = 0.0f;
    while (true) {
        if (progress >= duration) {
            transform()->SetRotation(target);
            rotationLerp = {};
            landedAtOnce_ = true;
            co_return;
        }
        progress += FrameTime(isIgnoreTimeScale);
        const Quaternion current = transform()->rotation();
        const float t = Engine::Mathf::Clamp01(progress / duration);
        // Starts from the rotation read this frame, so the turn eases out as the move does.
        transform()->SetRotation(Quaternion::Lerp(current, target, t));
        co_await Engine::NextFrame();
    }
}

}  // namespace Brisk
