#pragma once
// Tweens of the current world, for game code.
//
// Index
//   Move, LocalMove ........... Transform position to a point (world / parent space)
//   Rotate, LocalRotate ....... to a Quaternion or Euler angles; RotateMode picks the way
//   Scale ..................... local scale to a vector or a uniform factor
//   Path, LocalPath ........... through points: Linear, CatmullRom, CubicBezier
//   ShakePosition ............. random shakes around the start, ending back there
//   To, Value, Fade ........... any float / Vector2 / Vector3 / Quaternion / Color
//   Sequence .................. timelines of tweens, intervals and callbacks
//   DelayedCall ............... a callback after N seconds on a chosen clock
//   Kill, KillAll, Count ...... by target
//
// Every call returns a handle with fluent settings (see Tween.h):
//   Tweens::Move(transform, {0, 1, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([this] { Land(); });
//   Tweens::Rotate(transform, {0, 360, 0}, 2.0f, RotateMode::LocalAxisAdd).SetLoops(-1);
//   Tweens::Path(transform, points, 3.0f).SetSpeedBased().SetEase(Ease::Linear);
//   Tweens::DelayedCall(1.0f, [] { ... }).SetUpdate(UpdateType::Realtime);
// Defaults: ease OutQuad, scaled time, played once, killed when complete. Tweens start on the
// next tween update (after this frame's Update), and the start value is read then, after the
// delay. A tween whose target object is destroyed stops silently.
#include <functional>
#include <initializer_list>
#include <span>
#include <utility>

#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

// The current world's manager; null (with an error logged) when there is no world.
TweenManager* Manager();

inline Tween Move(Transform* target, const Vector3& to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Move(target, to, seconds) : Tween();
}
inline Tween LocalMove(Transform* target, const Vector3& to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->LocalMove(target, to, seconds) : Tween();
}
inline Tween Rotate(Transform* target, const Quaternion& to, float seconds,
                    RotateMode mode = RotateMode::Shortest) {
    TweenManager* m = Manager();
    return m ? m->Rotate(target, to, seconds, mode) : Tween();
}
inline Tween Rotate(Transform* target, const Vector3& euler, float seconds,
                    RotateMode mode = RotateMode::Shortest) {
    TweenManager* m = Manager();
    return m ? m->Rotate(target, euler, seconds, mode) : Tween();
}
inline Tween LocalRotate(Transform* target, const Quaternion& to, float seconds,
                         RotateMode mode = RotateMode::Shortest) {
    TweenManager* m = Manager();
    return m ? m->LocalRotate(target, to, seconds, mode) : Tween();
}
inline Tween LocalRotate(Transform* target, const Vector3& euler, float seconds,
                         RotateMode mode = RotateMode::Shortest) {
    TweenManager* m = Manager();
    return m ? m->LocalRotate(target, euler, seconds, mode) : Tween();
}
inline Tween Scale(Transform* target, const Vector3& to, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Scale(target, to, seconds) : Tween();
}
inline Tween Scale(Transform* target, float uniform, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Scale(target, uniform, seconds) : Tween();
}
inline Tween Path(Transform* target, std::span<const Vector3> points, float seconds,
                  PathType type = PathType::CatmullRom) {
    TweenManager* m = Manager();
    return m ? m->Path(target, points, seconds, type) : Tween();
}
inline Tween Path(Transform* target, std::initializer_list<Vector3> points, float seconds,
                  PathType type = PathType::CatmullRom) {
    return Path(target, std::span<const Vector3>(points.begin(), points.size()), seconds, type);
}
inline Tween LocalPath(Transform* target, std::span<const Vector3> points, float seconds,
                       PathType type = PathType::CatmullRom) {
    TweenManager* m = Manager();
    return m ? m->LocalPath(target, points, seconds, type) : Tween();
}
inline Tween LocalPath(Transform* target, std::initializer_list<Vector3> points, float seconds,
                       PathType type = PathType::CatmullRom) {
    return LocalPath(target, std::span<const Vector3>(points.begin(), points.size()), seconds,
                     type);
}
inline Tween ShakePosition(Transform* target, float seconds, float strength = 1.0f,
                           float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true) {
    TweenManager* m = Manager();
    return m ? m->ShakePosition(target, seconds, strength, vibrato, randomness, fadeOut) : Tween();
}
inline Tween ShakePosition(Transform* target, float seconds, const Vector3& strength,
                           float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true) {
    TweenManager* m = Manager();
    return m ? m->ShakePosition(target, seconds, strength, vibrato, randomness, fadeOut) : Tween();
}

template <class Getter, class Setter, class T>
Tween To(Getter&& getter, Setter&& setter, const T& end, float seconds) {
    TweenManager* m = Manager();
    return m ? m->To(std::forward<Getter>(getter), std::forward<Setter>(setter), end, seconds)
             : Tween();
}
template <class T, class Setter>
Tween Value(const T& from, const T& to, float seconds, Setter&& setter) {
    TweenManager* m = Manager();
    return m ? m->Value(from, to, seconds, std::forward<Setter>(setter)) : Tween();
}
inline Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter,
                  float alpha, float seconds) {
    TweenManager* m = Manager();
    return m ? m->Fade(std::move(getter), std::move(setter), alpha, seconds) : Tween();
}

inline Engine::Sequence Sequence() {
    TweenManager* m = Manager();
    return m ? m->CreateSequence() : Engine::Sequence();
}
inline Tween DelayedCall(float seconds, std::function<void()> callback,
                         UpdateType updateType = UpdateType::Scaled) {
    TweenManager* m = Manager();
    return m ? m->DelayedCall(seconds, std::move(callback), updateType) : Tween();
}

// Kills the target's tweens (completing them first when `complete`); returns how many.
inline int Kill(const Object* target, bool complete = false) {
    TweenManager* m = Manager();
    return m ? m->KillTarget(target, complete) : 0;
}
inline int Kill(const void* targetId, bool complete = false) {
    TweenManager* m = Manager();
    return m ? m->KillTarget(targetId, complete) : 0;
}
inline int KillAll(bool complete = false) {
    TweenManager* m = Manager();
    return m ? m->KillAll(complete) : 0;
}
inline int Count(const Object* target) {
    TweenManager* m = Manager();
    return m ? m->TweenCount(target) : 0;
}
inline int Count(const void* targetId) {
    TweenManager* m = Manager();
    return m ? m->TweenCount(targetId) : 0;
}
inline bool IsTweening(const Object* target) { return Count(target) > 0; }

}  // namespace Engine::Tweens
