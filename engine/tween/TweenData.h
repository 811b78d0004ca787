#pragma once
// Storage of one tween inside TweenManager's pool, and how each kind reads its start from the
// target and writes an eased value back. The manager owns the timing (delay, loops,
// sequences, callbacks); this struct owns the values. Fields read every frame come first.
#include <cstdint>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace Engine {

// Every tweenable value packed as four floats (float uses x; Color maps r, g, b, a).
struct TweenValue4 {
    float x = 0, y = 0, z = 0, w = 0;

    static TweenValue4 From(float v) { return {v, 0, 0, 0}; }
    static TweenValue4 From(const Vector2& v) { return {v.x, v.y, 0, 0}; }
    static TweenValue4 From(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static TweenValue4 From(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static TweenValue4 From(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    float AsFloat() const { return x; }
    Vector2 AsVector2() const { return {x, y}; }
    Vector3 AsVector3() const { return {x, y, z}; }
    Quaternion AsQuaternion() const { return {x, y, z, w}; }
    Color AsColor() const { return {x, y, z, w}; }
};

// Setter and getter of a value tween, one alternative per value type (same order in both).
// The getter is empty for Value(from, to) tweens.
using TweenSetter =
    std::variant<std::monostate, std::function<void(const float&)>,
                 std::function<void(const Vector2&)>, std::function<void(const Vector3&)>,
                 std::function<void(const Quaternion&)>, std::function<void(const Color&)>>;
using TweenGetter =
    std::variant<std::monostate, std::function<float()>, std::function<Vector2()>,
                 std::function<Vector3()>, std::function<Quaternion()>, std::function<Color()>>;

enum class TweenKind : unsigned char {
    Value,     // a TweenSetter (and TweenGetter)
    Move,      // Transform position (local flag: localPosition)
    Rotate,    // Transform rotation (local flag: localRotation)
    Scale,     // Transform localScale
    Path,      // Transform position along a TweenPath
    Shake,     // Transform localPosition around its start
    Callback,  // nothing to apply: delayed calls and sequence callbacks
    Sequence,
};

enum class TweenState : unsigned char {
    Free,     // in the free list
    Waiting,  // created, or in its delay
    Playing,
    Complete,  // at its end (kept only when auto-kill is off, or nested)
    Dead,      // killed; released at the end of the manager's update
};

struct SequenceEntry {
    std::uint32_t index;  // slot of the child
    float at;             // start in the sequence's timeline, seconds
};

// Fields read every frame come first and fill the first two cache lines exactly, so an update
// touches 128 bytes per tween however large the rest is.
struct alignas(64) TweenData {
    static constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

    // ---- read every frame
    std::uint32_t generation = 1;
    TweenKind kind = TweenKind::Callback;
    TweenState state = TweenState::Free;
    UpdateType updateType = UpdateType::Scaled;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    RotateMode rotateMode = RotateMode::Shortest;
    PathType pathType = PathType::Linear;
    bool paused : 1 = false;
    bool started : 1 = false;  // start values captured, OnStart fired
    bool local : 1 = false;    // Move / Rotate / Path work in the parent's space
    bool relative : 1 = false;
    bool speedBased : 1 = false;
    bool autoKill : 1 = true;
    bool useCurve : 1 = false;
    bool orientToPath : 1 = false;
    bool alphaOnly : 1 = false;  // colour fades
    bool fadeOut : 1 = true;     // shakes calm down towards the end
    bool sphericalShake : 1 = true;
    bool hasOnUpdate : 1 = false;  // saves reading the callbacks themselves every frame
    bool hasOnStepComplete : 1 = false;
    bool completing : 1 = false;  // inside Complete: callbacks that complete it again are ignored
    std::uint32_t parent = kNoParent;
    int loops = 1;       // -1: endless
    float duration = 0;  // one loop, seconds
    float timeScale = 1;
    double position = 0;  // playhead after the delay, 0 .. duration * loops
    std::int32_t completedLoops = 0;
    float invDuration = 0;  // 1 / duration once started (0 for zero-length tweens)
    Ref<Object> target;
    TweenValue4 start, end;
    TweenSetter setter;

    // ---- read while waiting, at start, after callbacks and by some kinds
    // Bumped by Restart and Complete, so a step interrupted by one of them from a callback
    // stops instead of finishing with stale values.
    std::uint32_t epoch = 0;
    float delay = 0;
    double delayElapsed = 0;
    float speed = 0;  // speed-based: units per second
    const void* targetId = nullptr;
    TweenValue4 authored;  // the end (or offset, when relative) as given
    TweenValue4 aux;       // Euler start of Beyond360 rotations; shake strength
    EaseParams easeParams;
    TweenGetter getter;

    // ---- used at start, by paths, shakes and sequences
    std::uint32_t seed = 0;
    float vibrato = 10;     // shakes per second
    float randomness = 90;  // degrees a shake may turn away from straight back
    int pathResolution = TweenPath::kDefaultResolution;
    std::vector<Vector3> points;  // path: authored points; shake: offsets, last one zero
    TweenPath path;
    std::vector<SequenceEntry> children;  // sorted by `at`
    float lastInsertAt = 0;
    AnimationCurve curve;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Back to the defaults of a fresh slot, keeping the generation and buffer capacity.
    void Reset();

    bool alive() const { return state != TweenState::Free && state != TweenState::Dead; }
    bool nested() const { return parent != kNoParent; }
    float Eased(float fraction) const;
    // One loop times the loop count, infinity for endless loops (0 for zero-length tweens).
    double FullDuration() const {
        if (duration <= 0.0f) return 0.0;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * loops;
    }

    // Reads the start from the target and works out the end (and paths, shake offsets).
    // Safe to call more than once. False when the target is gone.
    bool CaptureStart();
    // Distance the tween covers (units, or degrees for rotations) for speed-based durations;
    // valid after CaptureStart.
    float Distance() const;
    // Writes the value at `fraction` (0..1 of one loop, before easing) in loop `loop`.
    // False when the target is gone.
    bool Apply(float fraction, std::int64_t loop);
    // The target is an Object that no longer exists.
    bool TargetLost() const { return target.wasAssigned() && !target; }

private:
    void BuildShake();
};

}  // namespace Engine
