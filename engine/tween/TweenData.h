#pragma once
// Storage of one tween inside TweenManager's pool, and how each kind reads its start from the
// target and writes an eased value back. The manager owns the timing (delay, loops,
// sequences, callbacks); these structs own the values. A tween is split in two: TweenData holds
// what every frame reads, TweenExtra the rest.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>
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
    // Exact at both ends (k = 0 gives a, k = 1 gives b), unlike a + (b - a) * k; `extra` whole
    // changes are added on top (incremental loops).
    static TweenValue4 Mix(const TweenValue4& a, const TweenValue4& b, float k, float extra) {
        const float j = 1.0f - k;
        TweenValue4 v{a.x * j + b.x * k, a.y * j + b.y * k, a.z * j + b.z * k, a.w * j + b.w * k};
        if (extra != 0.0f) {
            v.x += (b.x - a.x) * extra;
            v.y += (b.y - a.y) * extra;
            v.z += (b.z - a.z) * extra;
            v.w += (b.w - a.w) * extra;
        }
        return v;
    }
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

// Which value a value tween carries (the alternative of its getter, too).
enum class TweenValueType : unsigned char { None, Float, Vector2, Vector3, Quaternion, Color };

// Getter of a value tween, one alternative per value type (same order as TweenValueType). Empty
// for Value(from, to) tweens; read only when the tween starts.
using TweenGetter =
    std::variant<std::monostate, std::function<float()>, std::function<Vector2()>,
                 std::function<Vector3()>, std::function<Quaternion()>, std::function<Color()>>;

namespace detail {
template <class T>
inline constexpr bool kIsStdFunction = false;
template <class R, class... A>
inline constexpr bool kIsStdFunction<std::function<R(A...)>> = true;
}  // namespace detail

// Setter of a value tween: one indirect call per frame that unpacks the value into the setter's
// own type, with small callables stored inline. It sits in the per-frame part of a tween, so it
// is kept to 40 bytes; larger callables are moved to the heap once, when the tween is made.
class TweenSetter {
public:
    TweenSetter() = default;
    TweenSetter(TweenSetter&& o) noexcept { MoveFrom(o); }
    TweenSetter& operator=(TweenSetter&& o) noexcept {
        if (this != &o) {
            reset();
            MoveFrom(o);
        }
        return *this;
    }
    TweenSetter(const TweenSetter&) = delete;
    TweenSetter& operator=(const TweenSetter&) = delete;
    ~TweenSetter() { reset(); }

    // A setter taking V; empty when `fn` is an empty std::function or a null pointer.
    template <class V, class F>
    static TweenSetter Make(F&& fn) {
        using D = std::decay_t<F>;
        TweenSetter s;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (fn == nullptr) return s;
        } else if constexpr (detail::kIsStdFunction<D>) {
            if (!fn) return s;
        }
        if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(void*) &&
                      std::is_trivially_copyable_v<D>) {
            ::new (static_cast<void*>(s.buf_)) D(std::forward<F>(fn));
            s.invoke_ = [](void* p, const TweenValue4& v) { Call<V>(*static_cast<D*>(p), v); };
            s.manage_ = sizeof(D) <= sizeof(void*) ? &ManageWord : &ManageBytes;
        } else if constexpr (sizeof(D) <= kInline && alignof(D) <= alignof(void*) &&
                             std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(s.buf_)) D(std::forward<F>(fn));
            s.invoke_ = [](void* p, const TweenValue4& v) { Call<V>(*static_cast<D*>(p), v); };
            s.manage_ = [](void* self, void* from) {
                if (from) {
                    ::new (self) D(std::move(*static_cast<D*>(from)));
                    static_cast<D*>(from)->~D();
                } else {
                    static_cast<D*>(self)->~D();
                }
            };
        } else {
            ::new (static_cast<void*>(s.buf_)) D*(new D(std::forward<F>(fn)));
            s.invoke_ = [](void* p, const TweenValue4& v) { Call<V>(**static_cast<D**>(p), v); };
            s.manage_ = [](void* self, void* from) {
                if (from)
                    *static_cast<D**>(self) = *static_cast<D**>(from);
                else
                    delete *static_cast<D**>(self);
            };
        }
        return s;
    }

    static constexpr std::size_t kInline = 24;
    using Invoke = void (*)(void*, const TweenValue4&);

    explicit operator bool() const { return invoke_ != nullptr; }
    // The callable is plain bytes (trivially copyable, stored inline): a copy of storage() may
    // be called through invoker() in its place, and copied back.
    bool bytewise() const { return manage_ == &ManageBytes || manage_ == &ManageWord; }
    // Bytewise, and all of it in the first word of storage() (a lambda capturing one pointer).
    bool oneWord() const { return manage_ == &ManageWord; }
    Invoke invoker() const { return invoke_; }
    unsigned char* storage() { return buf_; }
    void operator()(const TweenValue4& v) { invoke_(buf_, v); }
    void reset() {
        if (manage_) manage_(buf_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    // Moves `from` into `self` (and ends `from`), or destroys `self` when `from` is null.
    using Manage = void (*)(void* self, void* from);

    template <class V, class D>
    static void Call(D& fn, const TweenValue4& v) {
        if constexpr (std::is_same_v<V, float>)
            std::invoke(fn, v.AsFloat());
        else if constexpr (std::is_same_v<V, Vector2>)
            std::invoke(fn, v.AsVector2());
        else if constexpr (std::is_same_v<V, Vector3>)
            std::invoke(fn, v.AsVector3());
        else if constexpr (std::is_same_v<V, Quaternion>)
            std::invoke(fn, v.AsQuaternion());
        else
            std::invoke(fn, v.AsColor());
    }
    static void ManageBytes(void* self, void* from) {
        if (from) std::memcpy(self, from, kInline);
    }
    static void ManageWord(void* self, void* from) {
        if (from) std::memcpy(self, from, sizeof(void*));
    }
    void MoveFrom(TweenSetter& o) noexcept {
        if (o.manage_) o.manage_(buf_, o.buf_);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    Invoke invoke_ = nullptr;
    Manage manage_ = nullptr;
    alignas(void*) unsigned char buf_[kInline];
};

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

// Everything about a tween that the frame loop does not read each frame: settings used when it
// starts, sequences, paths and shakes, callbacks. Kept apart from TweenData (same slot index) so
// the per-frame records stay packed.
struct TweenExtra {
    RotateMode rotateMode = RotateMode::Shortest;
    PathType pathType = PathType::Linear;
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

    // Back to the defaults of a fresh slot, keeping buffer capacity.
    void Reset();
};

// The per-frame part of a tween: timing, the values it moves between and where it writes them,
// exactly two cache lines, so an update streams through 128 contiguous bytes per tween.
struct alignas(64) TweenData {
    static constexpr std::uint32_t kNoParent = std::numeric_limits<std::uint32_t>::max();

    double position = 0;    // playhead after the delay, 0 .. duration * loops
    float duration = 0;     // one loop, seconds
    float invDuration = 0;  // 1 / duration once started (0 for zero-length tweens)
    float timeScale = 1;
    int loops = 1;  // -1: endless
    std::int32_t completedLoops = 0;
    std::uint32_t generation = 1;
    TweenKind kind = TweenKind::Callback;
    TweenState state = TweenState::Free;
    UpdateType updateType = UpdateType::Scaled;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    TweenValueType valueType = TweenValueType::None;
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
    TweenValue4 start, end;
    Ref<Object> target;
    TweenSetter setter;

    // Back to the defaults of a fresh slot, keeping the generation.
    void Reset();

    bool alive() const { return state != TweenState::Free && state != TweenState::Dead; }
    bool nested() const { return parent != kNoParent; }
    float Eased(const TweenExtra& x, float fraction) const {
        return useCurve ? EvaluateCurve(x, fraction) : EaseEvaluate(ease, fraction, x.easeParams);
    }
    // One loop times the loop count, infinity for endless loops (0 for zero-length tweens).
    double FullDuration() const {
        if (duration <= 0.0f) return 0.0;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * loops;
    }

    // Reads the start from the target and works out the end (and paths, shake offsets).
    // Safe to call more than once. False when the target is gone.
    bool CaptureStart(TweenExtra& x);
    // Distance the tween covers (units, or degrees for rotations) for speed-based durations;
    // valid after CaptureStart.
    float Distance(const TweenExtra& x) const;
    // Writes the value at `fraction` (0..1 of one loop, before easing) in loop `loop`.
    // False when the target is gone.
    bool Apply(TweenExtra& x, float fraction, std::int64_t loop);
    // Yoyo loops play every other loop backwards. The loop parity differs from tween to tween,
    // which no branch predictor guesses, so the flip is a bit select instead of a branch.
    float InLoopDirection(float fraction, std::int64_t loop) const {
        const std::uint32_t back =
            loopType == LoopType::Yoyo ? 0u - static_cast<std::uint32_t>(loop & 1) : 0u;
        const auto forward = std::bit_cast<std::uint32_t>(fraction);
        const auto backward = std::bit_cast<std::uint32_t>(1.0f - fraction);
        return std::bit_cast<float>((forward & ~back) | (backward & back));
    }
    // Apply for the common case of a running value tween, inline in the frame loop.
    bool ApplyValue(TweenExtra& x, float fraction, std::int64_t loop) {
        if (valueType == TweenValueType::Quaternion) return Apply(x, fraction, loop);
        if (TargetLost()) return false;
        fraction = InLoopDirection(fraction, loop);
        float extra = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        setter(TweenValue4::Mix(start, end, Eased(x, fraction), extra));
        return true;
    }
    // The target is an Object that no longer exists.
    bool TargetLost() const { return target.wasAssigned() && !target; }

private:
    static float EvaluateCurve(const TweenExtra& x, float fraction);
    void BuildShake(TweenExtra& x);
};
static_assert(sizeof(TweenData) == 128, "the per-frame part of a tween is two cache lines");

}  // namespace Engine
