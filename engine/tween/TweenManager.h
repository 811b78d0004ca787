#pragma once
// The tween engine of a World: pooled tween storage, the per-frame update and the calls that
// create and control tweens. Game code normally goes through Tweens.h, which acts on the
// current world's manager; the frame loop calls Update once per frame after the coroutines.
//
// Index
//   Update ............ advance every top-level tween by its clock's delta
//   Move .. DelayedCall  create tweens (same calls as in Tweens.h)
//   KillTarget ........ kill every tween of a target, optionally completing it first
//   TweenCount ........ live tweens of a target
//
// Storage: tweens live in fixed-size chunks that never move, so a callback that creates
// tweens cannot invalidate the one being updated; killed slots are released (and reused) only
// at the end of an update. A steady frame allocates nothing. Each slot is split into its
// per-frame record (TweenData, packed two cache lines each) and the rest (TweenExtra), so a
// frame of running value tweens streams through contiguous memory and never reads the rest.
//
// Lane: the common running tween (a float value tween with no target, or a move or scale of a
// Transform, with a named ease and no per-frame callback) is stepped from a compact
// structure-of-arrays copy of its timing and values instead of its slot; then its setter is
// called, or its Transform written (after checking that it still exists). The values of a whole
// frame are worked out in one pass first, eight at a time where the processor allows, common
// eases included. The lane owns the playhead of its tweens; a query copies it back, and
// anything that changes such a tween (a setting, pause, complete, restart, kill, or reaching
// its last loop's end) takes it out of the lane first. It rejoins on a later frame if it still
// qualifies. Tweens that lost their Transform leave it and the general path ends them. The lane's
// upkeep and its batch pass are in TweenManagerLane.cpp.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"

namespace Engine {

class Transform;

namespace detail {
template <class T>
struct TweenValueOf {
    using type = T;
};
template <class T>
requires std::is_arithmetic_v<T>
struct TweenValueOf<T> {
    using type = float;
};
template <class T>
inline constexpr bool kIsTweenValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>;
template <class T>
inline constexpr TweenValueType kTweenValueType =
    std::is_same_v<T, float>        ? TweenValueType::Float
    : std::is_same_v<T, Vector2>    ? TweenValueType::Vector2
    : std::is_same_v<T, Vector3>    ? TweenValueType::Vector3
    : std::is_same_v<T, Quaternion> ? TweenValueType::Quaternion
                                    : TweenValueType::Color;
}  // namespace detail

// What the manager's two files share about the lane (TweenManager.cpp walks it,
// TweenManagerLane.cpp fills it).
namespace detail::tween_lane {
// Frames summed in float fall short of round durations by rounding error (sixty 1/60 s frames
// may add up to 0.99999994 s); a tween this close to its end is at its end.
inline constexpr double kEndTolerance = 1e-5;

// Endless loops of tiny tweens could in theory count past what the handle reports.
inline std::int32_t LoopCount(std::int64_t loops) {
    return loops < INT_MAX ? static_cast<std::int32_t>(loops) : INT_MAX;
}

// What kind of tween an entry is, as bits.
inline constexpr std::uint8_t kLaneYoyo = 1;         // yoyo loops
inline constexpr std::uint8_t kLaneIncremental = 2;  // incremental loops
inline constexpr std::uint8_t kLaneLinear = 4;       // Linear (else OutQuad) ...
inline constexpr std::uint8_t kLaneOtherEase = 8;  // ... unless another ease, worked out on its own
// Where the value goes: a float setter (none of these bits; it reads x alone), or a Transform's
// position, local position or local scale (x, y and z).
inline constexpr std::uint8_t kLanePosition = 16;
inline constexpr std::uint8_t kLaneLocalPosition = 32;
inline constexpr std::uint8_t kLaneScale = 64;
inline constexpr std::uint8_t kLaneTransform = kLanePosition | kLaneLocalPosition | kLaneScale;

// A prepared entry's state until the update's walk reaches it.
inline constexpr std::uint8_t kLanePending = 1;      // stepped ahead; its previous playhead in prev
inline constexpr std::uint8_t kLaneLoopChanged = 2;  // and its previous loop count in prevLoops
inline constexpr std::uint8_t kLaneEnds = 4;         // not stepped: the general path ends it
inline constexpr std::uint8_t kLaneGone = 8;         // left the lane since (and has no slot there)
}  // namespace detail::tween_lane

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances each top-level tween by the delta of its update type (seconds): scaledDelta is
    // Time.deltaTime, unscaledDelta ignores timeScale, realDelta follows the real clock.
    void Update(float scaledDelta, float unscaledDelta, float realDelta);

    // ---- Transform tweens. The Transform is the target (see KillTarget).
    Tween Move(Transform* target, const Vector3& to, float seconds);
    Tween LocalMove(Transform* target, const Vector3& to, float seconds);
    Tween Rotate(Transform* target, const Quaternion& to, float seconds,
                 RotateMode mode = RotateMode::Shortest);
    // Euler angles in degrees.
    Tween Rotate(Transform* target, const Vector3& euler, float seconds,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform* target, const Quaternion& to, float seconds,
                      RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(Transform* target, const Vector3& euler, float seconds,
                      RotateMode mode = RotateMode::Shortest);
    // Local scale.
    Tween Scale(Transform* target, const Vector3& to, float seconds);
    Tween Scale(Transform* target, float uniform, float seconds);
    // From the current position through `points` (Bezier: control, control, end per segment).
    Tween Path(Transform* target, std::span<const Vector3> points, float seconds,
               PathType type = PathType::CatmullRom);
    Tween Path(Transform* target, std::initializer_list<Vector3> points, float seconds,
               PathType type = PathType::CatmullRom) {
        return Path(target, std::span<const Vector3>(points.begin(), points.size()), seconds, type);
    }
    Tween LocalPath(Transform* target, std::span<const Vector3> points, float seconds,
                    PathType type = PathType::CatmullRom);
    Tween LocalPath(Transform* target, std::initializer_list<Vector3> points, float seconds,
                    PathType type = PathType::CatmullRom) {
        return LocalPath(target, std::span<const Vector3>(points.begin(), points.size()), seconds,
                         type);
    }
    // Shakes the local position around where it is when the shake starts and ends back there.
    // strength: largest offset (units; a Vector3 limits each axis); vibrato: shakes per second;
    // randomness: degrees each shake may turn away from straight back (0..180); fadeOut:
    // offsets shrink towards the end. The pattern comes from the tween's seed (SetSeed).
    Tween ShakePosition(Transform* target, float seconds, float strength = 1.0f,
                        float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true);
    Tween ShakePosition(Transform* target, float seconds, const Vector3& strength,
                        float vibrato = 10.0f, float randomness = 90.0f, bool fadeOut = true);

    // ---- Values through a getter and a setter: float (any arithmetic type), Vector2, Vector3,
    // Quaternion (shortest way) or Color. The getter is read when the tween starts.
    template <class Getter, class Setter, class T>
    Tween To(Getter&& getter, Setter&& setter, const T& end, float seconds) {
        using V = typename detail::TweenValueOf<T>::type;
        static_assert(detail::kIsTweenValue<V>,
                      "tweenable values: float, Vector2, Vector3, Quaternion, Color");
        return CreateValue(detail::kTweenValueType<V>,
                           TweenSetter::Make<V>(std::forward<Setter>(setter)),
                           TweenGetter(std::function<V()>(std::forward<Getter>(getter))),
                           TweenValue4{}, TweenValue4::From(static_cast<V>(end)), seconds);
    }
    // From `from` to `to`, handing each value to the setter.
    template <class T, class Setter>
    Tween Value(const T& from, const T& to, float seconds, Setter&& setter) {
        using V = typename detail::TweenValueOf<T>::type;
        static_assert(detail::kIsTweenValue<V>,
                      "tweenable values: float, Vector2, Vector3, Quaternion, Color");
        return CreateValue(detail::kTweenValueType<V>,
                           TweenSetter::Make<V>(std::forward<Setter>(setter)), TweenGetter(),
                           TweenValue4::From(static_cast<V>(from)),
                           TweenValue4::From(static_cast<V>(to)), seconds);
    }
    // Alpha only, keeping the colour.
    Tween Fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
               float seconds);

    // ---- Timelines and timers.
    Sequence CreateSequence();
    // Calls `callback` once after `seconds` on the given clock (a tween: it can be killed).
    Tween DelayedCall(float seconds, std::function<void()> callback,
                      UpdateType updateType = UpdateType::Scaled);

    // ---- By target (top-level tweens only; a sequence's tweens go with the sequence).
    // Kills every live tween of the target, completing each first when `complete`; returns how
    // many there were. Tweens of Transform helpers have the Transform as target; a GameObject
    // target covers its Transform's tweens as well.
    int KillTarget(const Object* target, bool complete = false);
    int KillTarget(const void* targetId, bool complete = false);
    int KillAll(bool complete = false);
    int TweenCount(const Object* target) const;
    int TweenCount(const void* targetId) const;
    // Live top-level tweens.
    int ActiveCount() const;

    // Makes room for `tweens` tweens without allocating later.
    void Reserve(std::size_t tweens);
    std::size_t capacity() const { return chunks_.size() * kChunkSize; }

private:
    friend class TweenHandleBase;
    friend class Sequence;

    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

    enum class Placement { Append, Join, Insert };

    static TweenManager* Resolve(const TweenId& id);
    TweenData* Find(const TweenId& id);
    TweenData& at(std::uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const TweenData& at(std::uint32_t i) const {
        return chunks_[i >> kChunkBits][i & (kChunkSize - 1)];
    }
    TweenExtra& ext(std::uint32_t i) { return extras_[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const TweenExtra& ext(std::uint32_t i) const {
        return extras_[i >> kChunkBits][i & (kChunkSize - 1)];
    }
    bool Alive(std::uint32_t i, std::uint32_t generation) const {
        return at(i).generation == generation && at(i).alive();
    }

    std::uint32_t Allocate(TweenKind kind, float seconds);
    Tween Handle(std::uint32_t i) const;
    Tween CreateTransform(TweenKind kind, Transform* target, bool local, const TweenValue4& end,
                          float seconds);
    Tween CreateRotate(Transform* target, bool local, const Quaternion* to, const Vector3* euler,
                       float seconds, RotateMode mode);
    Tween CreatePath(Transform* target, bool local, std::span<const Vector3> points, float seconds,
                     PathType type);
    Tween CreateShake(Transform* target, float seconds, const Vector3& strength, bool spherical,
                      float vibrato, float randomness, bool fadeOut);
    // Without a getter the start is `start`; with one it is read when the tween starts.
    Tween CreateValue(TweenValueType type, TweenSetter setter, TweenGetter getter,
                      const TweenValue4& start, const TweenValue4& end, float seconds);

    // Playback.
    void Advance(std::uint32_t i, double dt);
    bool Startup(std::uint32_t i, bool silent);
    void Goto(std::uint32_t i, double position, bool silent);
    void GotoSequence(std::uint32_t i, double position, bool silent);
    void Pass(std::uint32_t seq, std::int64_t loop, double from, double to, bool silent);
    void MovePlayhead(std::uint32_t seq, double from, double to, bool silent);
    void ResetChild(std::uint32_t i);
    // Loop bookkeeping and callbacks after a step to `position`.
    void FinishStep(std::uint32_t i, double position, bool atEnd, std::int32_t loopsBefore,
                    bool silent);
    float SpeedBasedDuration(std::uint32_t i);

    // Lane.
    static constexpr std::uint32_t kNoLane = 0xffffffffu;
    bool InLane(std::uint32_t i) const { return laneOf_[i] != kNoLane; }
    // Kinds the lane can step: float value tweens, and moves and scales of Transforms.
    static bool LaneKind(const TweenData& t) {
        return t.kind == TweenKind::Value ? t.valueType == TweenValueType::Float
                                          : t.kind == TweenKind::Move || t.kind == TweenKind::Scale;
    }
    // Joins the lane when the tween qualifies (called after a general step of it).
    void TryEnterLane(std::uint32_t i);
    // Copies the lane's playhead back into the slot (the tween stays in the lane).
    void SyncFromLane(std::uint32_t i);
    // Takes the tween out of the lane with its playhead; the general path drives it from now on.
    void LeaveLane(std::uint32_t i);
    // Moves every lane entry's playhead on and works out its value in one pass over the arrays
    // alone (eight entries at a time where the processor has AVX2), so the per-tween arithmetic
    // overlaps instead of waiting on each setter call; the walk then only calls the setters.
    void PrepareLane(const double deltas[3]);
    // Hands lane entry k's prepared value to its setter or Transform; false (and out of the
    // lane) when the step reaches the end or the Transform is gone, which the general path
    // then takes.
    bool StepLane(std::uint32_t k);
    // StepLane for an entry that moves or scales a Transform.
    bool StepLaneTransform(std::uint32_t k);
    void CompactLane();
    // One tween's turn in the update's walk (active_[r]).
    void Walk(std::size_t r, std::size_t count, const double deltas[3]);
    // Lane entry k belongs to active_[k] for every entry: the walk can go down the lane itself.
    bool LaneLeadsActive();
    // Walks the lane's entries as the first tweens of active_; returns where the walk goes on.
    std::size_t WalkLeadingLane(std::size_t count, const double deltas[3]);
    void ReserveLane(std::size_t entries);
    // Calls f on every array that holds one element per lane entry (not the scratch), so
    // reserving, compacting and shrinking cannot miss one.
    template <class F>
    void ForEachLaneArray(F&& f) {
        f(laneSlot_);
        f(lanePos_);
        f(laneEnd_);
        f(lanePrev_);
        f(laneDur_);
        f(laneBase_);
        f(laneScale_);
        f(laneInv_);
        f(laneFrom_);
        f(laneTo_);
        f(laneValue_);
        f(laneLoops_);
        f(lanePrevLoops_);
        f(laneFlags_);
        f(laneClock_);
        f(laneEase_);
        f(laneKind_);
        f(laneCall_);
        f(laneFromY_);
        f(laneFromZ_);
        f(laneToY_);
        f(laneToZ_);
        f(laneValueY_);
        f(laneValueZ_);
    }

    // Control (top-level tweens).
    void CompleteTween(std::uint32_t i);
    void KillTween(std::uint32_t i, bool fireOnKill);
    void MarkDead(std::uint32_t i);
    void RestartTween(std::uint32_t i, bool includeDelay);
    void Release(std::uint32_t i);
    void Compact();
    int KillMatching(const void* id, const void* alsoId, bool complete);
    int CountMatching(const void* id, const void* alsoId) const;
    void AddToSequence(const TweenId& seq, const TweenId& child, Placement placement, float at);
    void AddChild(std::uint32_t seq, std::uint32_t child, Placement placement, float at);

    std::vector<std::unique_ptr<TweenData[]>> chunks_;   // what each frame reads
    std::vector<std::unique_ptr<TweenExtra[]>> extras_;  // the rest, same slot index
    std::uint32_t slotCount_ = 0;                        // slots handed out so far
    std::vector<std::uint32_t> free_;                    // released slots, reused last-in first-out
    std::vector<std::uint32_t> active_;                  // top-level tweens in creation order
    std::uint32_t serial_;

    // The lane, one entry per tween in it (entries of tweens that left have slot kNoLane
    // until the next compaction, which keeps the order). Entries are stepped in the update's
    // walk over active_, so every tween still updates in creation order.
    std::vector<std::uint32_t> laneOf_;  // per slot: its lane entry, or kNoLane
    std::vector<std::uint32_t> laneSlot_;
    std::vector<double> lanePos_, laneEnd_;  // playhead; where the general path must take over
    // Before this update's step, for an entry the walk has not reached (see laneFlags_).
    std::vector<double> lanePrev_;
    // One loop and the tween's time scale, widened once here rather than every frame; where the
    // loop under way starts (its count times one loop, worked out as the playhead's step does).
    std::vector<double> laneDur_, laneScale_, laneBase_;
    // One loop's inverse; the value's ends; the prepared value.
    std::vector<float> laneInv_, laneFrom_, laneTo_, laneValue_;
    std::vector<std::int32_t> laneLoops_, lanePrevLoops_;
    std::vector<std::uint8_t> laneFlags_;  // stepped ahead / loop changed / ends
    std::vector<std::uint8_t> laneClock_, laneEase_;
    // Per entry, as bits: yoyo or incremental loops; Linear (else OutQuad) or another ease
    // (the common ones worked out in the same pass, the rest one by one); where the value goes.
    std::vector<std::uint8_t> laneKind_;
    // Scratch of PrepareLane: time into the loop, the yoyo flip, the incremental loop count.
    std::vector<float> laneLocal_, laneExtra_;
    std::vector<std::uint32_t> laneBack_;
    // The setter: a copy of it when it is one word of plain bytes (object null; the common
    // lambda capturing one pointer), else where it lies in the slot.
    // Transform entries: no setter, the Transform as object (for fetching it ahead only) and
    // its handle in the bytes.
    struct LaneCall {
        TweenSetter::Invoke invoke;
        void* object;
        // One word of setter, or a handle (two 32-bit halves, so wider than a word where
        // pointers are 32 bits, as on the web).
        alignas(void*) unsigned char bytes[sizeof(void*) > 8 ? sizeof(void*) : 8];
    };
    std::vector<LaneCall> laneCall_;
    // y and z of the ends and the prepared value, which Transform entries use (float entries
    // keep zeros there).
    std::vector<float> laneFromY_, laneFromZ_, laneToY_, laneToZ_, laneValueY_, laneValueZ_;
    bool laneDirty_ = false;
    enum class LaneOrder : std::uint8_t { Unknown, Leads, Apart };
    LaneOrder laneLeads_ = LaneOrder::Unknown;
    std::uint64_t laneVersion_ = 0;  // moves whenever the lane's arrays move or reorder
    std::uint32_t nextSeed_ = 1;
    bool updating_ = false;
    bool dirty_ = false;  // something died or was nested since the last compaction
};

}  // namespace Engine
