#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {
using namespace detail::tween_lane;
namespace {

// Live managers, so a handle that outlived its world resolves to nothing.
std::vector<TweenManager*>& Registry() {
    static std::vector<TweenManager*> managers;
    return managers;
}
std::uint32_t g_nextSerial = 1;

float ValidDelta(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }
float ValidSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

// Loop index and time within it for a playhead moving forwards: a position on a loop boundary
// belongs to the loop it ends.
void SplitForward(double position, double loopLength, std::int64_t& loop, double& local) {
    if (position <= 0.0) {
        loop = 0;
        local = 0.0;
        return;
    }
    loop = static_cast<std::int64_t>(std::ceil(position / loopLength)) - 1;
    if (loop < 0) loop = 0;
    local = position - static_cast<double>(loop) * loopLength;
}

// Moving backwards a boundary belongs to the loop it starts (the last loop keeps its end).
void SplitBackward(double position, double loopLength, int loops, std::int64_t& loop,
                   double& local) {
    loop = static_cast<std::int64_t>(std::floor(position / loopLength));
    if (loops > 0 && loop >= loops) loop = loops - 1;
    if (loop < 0) loop = 0;
    local = position - static_cast<double>(loop) * loopLength;
}

// Loop under way at `position` (before the end) and the fraction of it played; `lastLoop` is the
// loop of the previous step.
inline float SplitLoop(float duration, float invDuration, std::int32_t lastLoop, double position,
                       std::int64_t& loop) {
    // Usually still the loop of the last step, which saves a floor.
    double d = duration;
    loop = lastLoop;
    double local = position - static_cast<double>(loop) * d;
    if (local < 0.0 || local >= d) {
        // The playhead is never negative, so truncating is flooring.
        loop = static_cast<std::int64_t>(position * invDuration);
        local = position - static_cast<double>(loop) * d;
    }
    return Mathf::Clamp(static_cast<float>(local) * invDuration, 0.0f, 1.0f);
}
inline float SplitLoop(const TweenData& t, double position, std::int64_t& loop) {
    return SplitLoop(t.duration, t.invDuration, t.completedLoops, position, loop);
}

}  // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) {
    Registry().push_back(this);
    Reserve(kChunkSize);
}

TweenManager::~TweenManager() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

TweenManager* TweenManager::Resolve(const TweenId& id) {
    if (!id.manager) return nullptr;
    for (TweenManager* m : Registry())
        if (m == id.manager && m->serial_ == id.managerSerial) return m;
    return nullptr;
}

TweenData* TweenManager::Find(const TweenId& id) {
    if (id.index >= slotCount_) return nullptr;
    TweenData& t = at(id.index);
    if (t.generation != id.generation || !t.alive()) return nullptr;
    if (InLane(id.index)) SyncFromLane(id.index);
    return &t;
}

void TweenManager::Reserve(std::size_t tweens) {
    while (capacity() < tweens) {
        chunks_.push_back(std::make_unique<TweenData[]>(kChunkSize));
        extras_.push_back(std::make_unique<TweenExtra[]>(kChunkSize));
    }
    // Both lists hold at most one entry per slot, so they never grow during a frame.
    active_.reserve(capacity());
    free_.reserve(capacity());
    laneOf_.resize(capacity(), kNoLane);
    ReserveLane(capacity());
}

std::uint32_t TweenManager::Allocate(TweenKind kind, float seconds) {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ == capacity()) Reserve(capacity() + kChunkSize);
        i = slotCount_++;
    }
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    t.kind = kind;
    t.state = TweenState::Waiting;
    t.duration = ValidSeconds(seconds);
    // Distinct, reproducible seeds: the same creation order gives the same shakes.
    tx.seed = nextSeed_++ * 2654435761u;
    active_.push_back(i);
    return i;
}

Tween TweenManager::Handle(std::uint32_t i) const {
    return Tween(TweenId{const_cast<TweenManager*>(this), serial_, i, at(i).generation});
}

// ---------------------------------------------------------------- creation

Tween TweenManager::CreateTransform(TweenKind kind, Transform* target, bool local,
                                    const TweenValue4& end, float seconds) {
    if (!target) {
        Debug::LogWarning("Tween: no Transform to tween (null target); nothing will move");
        return Tween();
    }
    std::uint32_t i = Allocate(kind, seconds);
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    t.target = Ref<Object>(target);
    tx.targetId = static_cast<const Object*>(target);
    t.local = local;
    tx.authored = end;
    return Handle(i);
}

Tween TweenManager::Move(Transform* target, const Vector3& to, float seconds) {
    return CreateTransform(TweenKind::Move, target, false, TweenValue4::From(to), seconds);
}

Tween TweenManager::LocalMove(Transform* target, const Vector3& to, float seconds) {
    return CreateTransform(TweenKind::Move, target, true, TweenValue4::From(to), seconds);
}

Tween TweenManager::CreateRotate(Transform* target, bool local, const Quaternion* to,
                                 const Vector3* euler, float seconds, RotateMode mode) {
    TweenValue4 end;
    if (mode == RotateMode::Shortest) {
        end = TweenValue4::From(to ? to->normalized() : Quaternion::Euler(*euler));
    } else if (euler) {
        end = TweenValue4::From(*euler);
    } else {
        // Angles in -180..180, so an added rotation turns the way the quaternion does.
        Vector3 e = to->eulerAngles();
        for (int a = 0; a < 3; ++a)
            if (e[a] > 180.0f) e[a] -= 360.0f;
        end = TweenValue4::From(e);
    }
    Tween h = CreateTransform(TweenKind::Rotate, target, local, end, seconds);
    if (Find(h.id())) ext(h.id().index).rotateMode = mode;
    return h;
}

Tween TweenManager::Rotate(Transform* target, const Quaternion& to, float seconds,
                           RotateMode mode) {
    return CreateRotate(target, false, &to, nullptr, seconds, mode);
}
Tween TweenManager::Rotate(Transform* target, const Vector3& euler, float seconds,
                           RotateMode mode) {
    return CreateRotate(target, false, nullptr, &euler, seconds, mode);
}
Tween TweenManager::LocalRotate(Transform* target, const Quaternion& to, float seconds,
                                RotateMode mode) {
    return CreateRotate(target, true, &to, nullptr, seconds, mode);
}
Tween TweenManager::LocalRotate(Transform* target, const Vector3& euler, float seconds,
                                RotateMode mode) {
    return CreateRotate(target, true, nullptr, &euler, seconds, mode);
}

Tween TweenManager::Scale(Transform* target, const Vector3& to, float seconds) {
    return CreateTransform(TweenKind::Scale, target, false, TweenValue4::From(to), seconds);
}
Tween TweenManager::Scale(Transform* target, float uniform, float seconds) {
    return Scale(target, Vector3(uniform, uniform, uniform), seconds);
}

Tween TweenManager::CreatePath(Transform* target, bool local, std::span<const Vector3> points,
                               float seconds, PathType type) {
    if (type == PathType::CubicBezier && points.size() % 3 != 0)
        Debug::LogWarning(
            "Tween: a Bezier path takes points in threes (control, control, end); the "
            "incomplete last segment is ignored");
    Tween h = CreateTransform(TweenKind::Path, target, local, TweenValue4{}, seconds);
    if (Find(h.id())) {
        TweenExtra* tx = &ext(h.id().index);
        tx->pathType = type;
        tx->points.assign(points.begin(), points.end());
    }
    return h;
}

Tween TweenManager::Path(Transform* target, std::span<const Vector3> points, float seconds,
                         PathType type) {
    return CreatePath(target, false, points, seconds, type);
}
Tween TweenManager::LocalPath(Transform* target, std::span<const Vector3> points, float seconds,
                              PathType type) {
    return CreatePath(target, true, points, seconds, type);
}

Tween TweenManager::CreateShake(Transform* target, float seconds, const Vector3& strength,
                                bool spherical, float vibrato, float randomness, bool fadeOut) {
    Tween h = CreateTransform(TweenKind::Shake, target, true, TweenValue4{}, seconds);
    if (TweenData* t = Find(h.id())) {
        TweenExtra* tx = &ext(h.id().index);
        tx->aux = TweenValue4::From(strength);
        t->sphericalShake = spherical;
        tx->vibrato = std::isfinite(vibrato) ? Mathf::Max(0.0f, vibrato) : 10.0f;
        tx->randomness = std::isfinite(randomness) ? Mathf::Clamp(randomness, 0.0f, 180.0f) : 90.0f;
        t->fadeOut = fadeOut;
    }
    return h;
}

Tween TweenManager::ShakePosition(Transform* target, float seconds, float strength, float vibrato,
                                  float randomness, bool fadeOut) {
    return CreateShake(target, seconds, Vector3(strength, strength, strength), true, vibrato,
                       randomness, fadeOut);
}
Tween TweenManager::ShakePosition(Transform* target, float seconds, const Vector3& strength,
                                  float vibrato, float randomness, bool fadeOut) {
    return CreateShake(target, seconds, strength, false, vibrato, randomness, fadeOut);
}

Tween TweenManager::CreateValue(TweenValueType type, TweenSetter setter, TweenGetter getter,
                                const TweenValue4& start, const TweenValue4& end, float seconds) {
    auto set = [](const auto& fn) {
        if constexpr (std::is_same_v<std::decay_t<decltype(fn)>, std::monostate>)
            return false;
        else
            return static_cast<bool>(fn);
    };
    bool hasGetter = getter.index() != 0;
    if (!setter || (hasGetter && !std::visit(set, getter))) {
        Debug::LogWarning("Tween: a value tween needs a setter (and a getter); none was made");
        return Tween();
    }
    std::uint32_t i = Allocate(TweenKind::Value, seconds);
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    t.valueType = type;
    t.setter = std::move(setter);
    tx.getter = std::move(getter);
    t.start = start;
    tx.authored = end;
    return Handle(i);
}

Tween TweenManager::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         float alpha, float seconds) {
    Tween h = To(std::move(getter), std::move(setter), Color(0, 0, 0, alpha), seconds);
    if (TweenData* t = Find(h.id())) t->alphaOnly = true;
    return h;
}

Sequence TweenManager::CreateSequence() {
    std::uint32_t i = Allocate(TweenKind::Sequence, 0.0f);
    return Sequence(Handle(i).id());
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback,
                                UpdateType updateType) {
    std::uint32_t i = Allocate(TweenKind::Callback, seconds);
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    tx.onComplete = std::move(callback);
    t.updateType = updateType;
    return Handle(i);
}

// ---------------------------------------------------------------- update

namespace {
// Where a lane entry of kind `kind` puts its value in its Transform.
[[gnu::always_inline]] inline void WriteLanePose(Transform& tr, std::uint8_t kind,
                                                 const Vector3& p) {
    const std::uint8_t sink = kind & kLaneTransform;
    if (sink == kLanePosition)
        tr.SetPosition(p);
    else if (sink == kLaneLocalPosition)
        tr.SetLocalPosition(p);
    else
        tr.SetLocalScale(p);
}
}  // namespace

// Inlined into the update's walk, which calls it for most tweens.
[[gnu::always_inline]] inline bool TweenManager::StepLane(std::uint32_t k) {
    if (laneFlags_[k] & kLaneEnds) {
        LeaveLane(laneSlot_[k]);
        return false;
    }
    if (laneKind_[k] & kLaneTransform) return StepLaneTransform(k);
    laneFlags_[k] = 0;
    // Last: the setter may change, pause or kill any tween, this one included, and may make
    // the lane grow.
    LaneCall& c = laneCall_[k];
    c.invoke(c.object ? c.object : c.bytes, TweenValue4::From(laneValue_[k]));
    return true;
}

// The Transform tweens of the lane: the same values the general path's Apply writes.
[[gnu::always_inline]] inline bool TweenManager::StepLaneTransform(std::uint32_t k) {
    const LaneCall& c = laneCall_[k];
    Ref<Object> target;
    std::memcpy(&target, c.bytes, sizeof target);
    auto* tr = static_cast<Transform*>(target.get());
    if (!tr) [[unlikely]] {
        // Gone: the general path kills the tween, as it would have without the lane.
        LeaveLane(laneSlot_[k]);
        return false;
    }
    laneFlags_[k] = 0;
    WriteLanePose(*tr, laneKind_[k], Vector3(laneValue_[k], laneValueY_[k], laneValueZ_[k]));
    return true;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta, float realDelta) {
    // A callback that pumps the manager again would walk the lists being walked.
    if (updating_) return;
    updating_ = true;
    // Widened once here rather than per tween (the products come out the same).
    const double deltas[3] = {ValidDelta(scaledDelta), ValidDelta(unscaledDelta),
                              ValidDelta(realDelta)};
    PrepareLane(deltas);
    // Tweens created by callbacks during this update join the next one.
    const std::size_t count = active_.size();
    std::size_t r = LaneLeadsActive() ? WalkLeadingLane(count, deltas) : 0;
    for (; r < count; ++r) Walk(r, count, deltas);
    updating_ = false;
    if (dirty_) Compact();
}

bool TweenManager::LaneLeadsActive() {
    if (laneLeads_ == LaneOrder::Unknown) {
        const std::size_t n = laneSlot_.size();
        laneLeads_ =
            n <= active_.size() && std::equal(laneSlot_.begin(), laneSlot_.end(), active_.begin())
                ? LaneOrder::Leads
                : LaneOrder::Apart;
    }
    return laneLeads_ == LaneOrder::Leads;
}

std::size_t TweenManager::WalkLeadingLane(std::size_t count, const double deltas[3]) {
    // Entry r is active_[r]'s, so the walk needs neither list while the arrays stay where they
    // are; once a callback moves or reorders them, the general walk goes on from the next tween.
    const std::uint64_t version = laneVersion_;
    std::uint8_t* flags = laneFlags_.data();
    const std::uint8_t* kind = laneKind_.data();
    LaneCall* calls = laneCall_.data();
    const float* value = laneValue_.data();
    const float* valueY = laneValueY_.data();
    const float* valueZ = laneValueZ_.data();
    const std::size_t n = std::min(laneSlot_.size(), count);
    // Float setters read x alone: the rest of the argument is set once.
    TweenValue4 arg;
    for (std::size_t r = 0; r < n; ++r) {
        // Tweened Transforms lie wherever their objects are: fetch ahead the two cache lines a
        // pose is written in (and a setter's own storage in its tween's slot).
        // (A setter copied into the lane has no object: no prefetch of address zero.)
        constexpr std::size_t kAhead = 12;
        if (r + kAhead < n) {
            if (const char* ahead = static_cast<const char*>(calls[r + kAhead].object)) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        // StepLane, on the arrays as read here: a Transform written or a flag cleared cannot
        // move them, and the byte stores would otherwise have every array read anew.
        const std::uint8_t state = flags[r], what = kind[r];
        if (state & (kLaneEnds | kLaneGone)) [[unlikely]] {
            Walk(r, count, deltas);
        } else if (what & kLaneTransform) {
            Ref<Object> target;
            std::memcpy(&target, calls[r].bytes, sizeof target);
            if (auto* tr = static_cast<Transform*>(target.get())) [[likely]] {
                // Writing a Transform runs no game code: the lane stays as it is.
                const Vector3 p(value[r], valueY[r], valueZ[r]);
                flags[r] = 0;
                WriteLanePose(*tr, what, p);
                continue;
            }
            // Gone: StepLane hands it to the general path.
            Walk(r, count, deltas);
        } else {
            flags[r] = 0;
            LaneCall& c = calls[r];
            arg.x = value[r];
            c.invoke(c.object ? c.object : c.bytes, arg);
        }
        if (laneVersion_ != version) [[unlikely]]
            return r + 1;
    }
    return n;
}

[[gnu::always_inline]] inline void TweenManager::Walk(std::size_t r, std::size_t count,
                                                      const double deltas[3]) {
    std::uint32_t i = active_[r];
    if (const std::uint32_t k = laneOf_[i]; k != kNoLane && StepLane(k)) return;
    // Slots are scattered in memory once reused; fetch a few tweens ahead to hide the misses.
    // Runs of consecutive slots are left to the hardware, which streams them by itself.
    constexpr std::size_t kAhead = 8;
    if (r + kAhead < count && active_[r + kAhead] != i + kAhead) {
        const char* ahead = reinterpret_cast<const char*>(&at(active_[r + kAhead]));
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
    }
    TweenData& t = at(i);
    if (t.paused || t.nested()) return;
    if (t.state != TweenState::Waiting && t.state != TweenState::Playing) return;
    double dt = deltas[static_cast<int>(t.updateType)] * t.timeScale;
    if (t.state == TweenState::Playing && t.started && t.kind != TweenKind::Sequence) {
        // The steady state, inlined: between the ends, nothing to start or complete.
        double position = t.position + dt;
        if (position < t.FullDuration() - kEndTolerance) {
            std::int64_t loop;
            float fraction = SplitLoop(t, position, loop);
            std::int32_t before = t.completedLoops;
            t.completedLoops = LoopCount(loop);
            t.position = position;
            bool applied = t.kind == TweenKind::Value ? t.ApplyValue(ext(i), fraction, loop)
                                                      : t.Apply(ext(i), fraction, loop);
            if (!applied)
                KillTween(i, false);
            else if (t.hasOnUpdate || t.completedLoops != before)
                FinishStep(i, position, false, before, false);
            if (LaneKind(t)) TryEnterLane(i);
            return;
        }
    }
    Advance(i, dt);
    // Only some kinds qualify; the rest need not pay the call.
    if (LaneKind(t)) TryEnterLane(i);
}

// ---------------------------------------------------------------- lane: see TweenManagerLane.cpp

void TweenManager::Advance(std::uint32_t i, double dt) {
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    if (t.state == TweenState::Waiting) {
        tx.delayElapsed += dt;
        if (tx.delayElapsed + kEndTolerance < tx.delay) return;
        // The part of this frame left after the delay already counts as play time.
        dt = std::max(0.0, tx.delayElapsed - static_cast<double>(tx.delay));
        tx.delayElapsed = tx.delay;
        t.state = TweenState::Playing;
    }
    Goto(i, t.position + dt, false);
}

float TweenManager::SpeedBasedDuration(std::uint32_t i) {
    const TweenExtra& tx = ext(i);
    if (!(tx.speed > 0.0f)) return 0.0f;
    return at(i).Distance(tx) / tx.speed;
}

bool TweenManager::Startup(std::uint32_t i, bool silent) {
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    std::uint32_t gen = t.generation, epoch = tx.epoch;
    t.started = true;
    if (t.state == TweenState::Waiting) t.state = TweenState::Playing;
    if (!t.CaptureStart(tx)) {
        KillTween(i, false);
        return false;
    }
    // Nested tweens keep the length they had when they joined, or the timeline would shift.
    if (t.speedBased && !t.nested()) t.duration = SpeedBasedDuration(i);
    t.invDuration = t.duration > 0.0f ? 1.0f / t.duration : 0.0f;
    if (!silent && tx.onStart) {
        tx.onStart();
        if (!Alive(i, gen) || tx.epoch != epoch) return false;
    }
    return true;
}

void TweenManager::Goto(std::uint32_t i, double position, bool silent) {
    TweenData& t = at(i);
    if (!t.started && !Startup(i, silent)) return;
    if (t.kind == TweenKind::Sequence) {
        GotoSequence(i, position, silent);
        return;
    }
    double total = t.FullDuration();
    if (!(position > 0.0)) position = 0.0;
    bool atEnd = position >= total - kEndTolerance;
    std::int64_t loop;
    float fraction;
    if (atEnd) {
        position = total;
        loop = Mathf::Max(t.loops, 1) - 1;
        fraction = 1.0f;
    } else {
        fraction = SplitLoop(t, position, loop);
    }
    std::int32_t before = t.completedLoops;
    t.completedLoops = atEnd ? Mathf::Max(t.loops, 1) : LoopCount(loop);
    t.position = position;
    if (!t.Apply(ext(i), fraction, loop)) {
        KillTween(i, false);
        return;
    }
    FinishStep(i, position, atEnd, before, silent);
}

void TweenManager::FinishStep(std::uint32_t i, double position, bool atEnd,
                              std::int32_t loopsBefore, bool silent) {
    TweenData& t = at(i);
    t.position = position;
    if (!atEnd && t.state == TweenState::Complete) t.state = TweenState::Playing;
    bool completing = atEnd && t.state != TweenState::Complete;
    if (atEnd) t.state = TweenState::Complete;
    if (silent) return;
    // A loop ending without callbacks to run is the common case: leave the rest unread.
    bool stepCallback = t.completedLoops > loopsBefore && t.hasOnStepComplete;
    if (!completing && !stepCallback && !t.hasOnUpdate) return;

    TweenExtra& tx = ext(i);
    std::uint32_t gen = t.generation, epoch = tx.epoch;
    auto interrupted = [&] { return !Alive(i, gen) || tx.epoch != epoch; };
    if (t.hasOnUpdate && tx.onUpdate) {
        tx.onUpdate();
        if (interrupted()) return;
    }
    if (stepCallback && tx.onStepComplete) {
        tx.onStepComplete();
        if (interrupted()) return;
    }
    if (!completing) return;
    if (tx.onComplete) {
        tx.onComplete();
        if (interrupted()) return;
    }
    if (!t.nested() && t.autoKill && t.state == TweenState::Complete) KillTween(i, true);
}

void TweenManager::GotoSequence(std::uint32_t i, double position, bool silent) {
    TweenData& s = at(i);
    TweenExtra& sx = ext(i);
    std::uint32_t gen = s.generation, epoch = sx.epoch;
    auto interrupted = [&] { return !Alive(i, gen) || sx.epoch != epoch; };
    double d = s.duration;
    double total = s.FullDuration();
    if (!(position > 0.0)) position = 0.0;
    bool atEnd = position >= total - kEndTolerance;
    if (atEnd) position = total;
    double from = s.position;
    std::int32_t before = s.completedLoops;

    if (d <= 0.0) {
        // Only zero-length entries (callbacks): they all fire on the first step.
        MovePlayhead(i, 0.0, 0.0, silent);
        if (interrupted()) return;
        s.completedLoops = Mathf::Max(s.loops, 1);
    } else if (position >= from) {
        std::int64_t l0, l1;
        double a, b;
        SplitForward(from, d, l0, a);
        SplitForward(position, d, l1, b);
        if (l0 == l1) {
            Pass(i, l0, a, b, silent);
        } else {
            Pass(i, l0, a, d, silent);
            if (interrupted()) return;
            // A step spanning many loops replays only the last ones; skipping an even number
            // keeps the direction of yoyo loops.
            l0 += (l1 - l0 - 1) & ~std::int64_t{1};
            for (std::int64_t l = l0 + 1; l <= l1; ++l) {
                if (s.loopType != LoopType::Yoyo) MovePlayhead(i, d, 0.0, true);
                if (interrupted()) return;
                Pass(i, l, 0.0, l == l1 ? b : d, silent);
                if (interrupted()) return;
            }
        }
        if (interrupted()) return;
        s.completedLoops = atEnd ? Mathf::Max(s.loops, 1) : LoopCount(b >= d ? l1 + 1 : l1);
    } else {
        std::int64_t l0, l1;
        double a, b;
        SplitBackward(from, d, s.loops, l0, a);
        SplitBackward(position, d, s.loops, l1, b);
        if (l0 == l1) {
            Pass(i, l0, a, b, silent);
        } else {
            Pass(i, l0, a, 0.0, silent);
            if (interrupted()) return;
            l0 -= (l0 - l1 - 1) & ~std::int64_t{1};
            for (std::int64_t l = l0 - 1; l >= l1; --l) {
                if (s.loopType != LoopType::Yoyo) MovePlayhead(i, 0.0, d, true);
                if (interrupted()) return;
                Pass(i, l, d, l == l1 ? b : 0.0, silent);
                if (interrupted()) return;
            }
        }
        if (interrupted()) return;
        s.completedLoops = LoopCount(l1);
    }
    FinishStep(i, position, atEnd, before, silent);
}

void TweenManager::Pass(std::uint32_t seq, std::int64_t loop, double from, double to, bool silent) {
    const TweenData& s = at(seq);
    if (s.loopType == LoopType::Yoyo && (loop & 1)) {
        from = s.duration - from;
        to = s.duration - to;
    }
    MovePlayhead(seq, from, to, silent);
}

void TweenManager::MovePlayhead(std::uint32_t seq, double from, double to, bool silent) {
    TweenExtra& sx = ext(seq);
    std::uint32_t gen = at(seq).generation;
    // The timeline is fixed once the sequence has started, so the list cannot change here.
    const std::size_t n = sx.children.size();
    if (to >= from) {
        for (std::size_t k = 0; k < n; ++k) {
            SequenceEntry e = sx.children[k];
            TweenData& c = at(e.index);
            TweenExtra& cx = ext(e.index);
            if (!c.alive()) continue;
            double local = to - (e.at + cx.delay);
            if (local < -kEndTolerance) continue;  // not reached yet
            if (c.state == TweenState::Complete && local >= c.FullDuration() - kEndTolerance)
                continue;
            Goto(e.index, local > 0.0 ? local : 0.0, silent);
            if (!Alive(seq, gen)) return;
        }
    } else {
        for (std::size_t k = n; k-- > 0;) {
            SequenceEntry e = sx.children[k];
            TweenData& c = at(e.index);
            TweenExtra& cx = ext(e.index);
            if (!c.alive() || !c.started) continue;
            double local = to - (e.at + cx.delay);
            // Still past its end: the playhead has not come back into its range yet.
            if (c.state == TweenState::Complete && local >= c.FullDuration() - kEndTolerance)
                continue;
            if (local <= kEndTolerance) {
                if (c.position > 0.0 || c.state == TweenState::Complete) ResetChild(e.index);
            } else if (local < c.position || c.state == TweenState::Complete) {
                Goto(e.index, local, silent);
            }
            if (!Alive(seq, gen)) return;
        }
    }
}

void TweenManager::ResetChild(std::uint32_t i) {
    TweenData& c = at(i);
    if (c.kind == TweenKind::Sequence) {
        GotoSequence(i, 0.0, true);
    } else if (!c.Apply(ext(i), 0.0f, 0)) {
        KillTween(i, false);
        return;
    }
    c.position = 0.0;
    c.completedLoops = 0;
    c.state = TweenState::Playing;
}

// ---------------------------------------------------------------- control

void TweenManager::CompleteTween(std::uint32_t i) {
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    if (!t.alive() || t.nested() || t.state == TweenState::Complete || t.completing) return;
    LeaveLane(i);
    // Endless loops end with the loop under way.
    if (t.loops < 0) t.loops = t.completedLoops < INT_MAX ? t.completedLoops + 1 : INT_MAX;
    if (t.state == TweenState::Waiting) {
        tx.delayElapsed = tx.delay;
        t.state = TweenState::Playing;
    }
    ++tx.epoch;
    std::uint32_t gen = t.generation;
    t.completing = true;
    // Past any end: Goto clamps, and a speed-based duration is only known after the start.
    Goto(i, std::numeric_limits<double>::infinity(), false);
    if (Alive(i, gen)) t.completing = false;
}

void TweenManager::KillTween(std::uint32_t i, bool fireOnKill) {
    TweenData& t = at(i);
    if (!t.alive()) return;
    MarkDead(i);
    TweenExtra& tx = ext(i);
    if (fireOnKill && tx.onKill) tx.onKill();
}

void TweenManager::MarkDead(std::uint32_t i) {
    TweenData& t = at(i);
    if (!t.alive()) return;
    if (InLane(i)) {
        // Also when it dies during the update's walk, which must not step it when it gets there.
        laneSlot_[laneOf_[i]] = kNoLane;
        laneFlags_[laneOf_[i]] = kLaneGone;
        laneOf_[i] = kNoLane;
        laneDirty_ = true;
    }
    t.state = TweenState::Dead;
    if (++t.generation == 0) t.generation = 1;
    dirty_ = true;
    for (const SequenceEntry& e : ext(i).children) MarkDead(e.index);
}

void TweenManager::RestartTween(std::uint32_t i, bool includeDelay) {
    TweenData& t = at(i);
    if (!t.alive() || t.nested()) return;
    LeaveLane(i);
    TweenExtra& tx = ext(i);
    ++tx.epoch;
    if (t.started) {
        if (t.kind == TweenKind::Sequence) {
            GotoSequence(i, 0.0, true);
            if (!t.alive()) return;
        } else if (!t.Apply(tx, 0.0f, 0)) {
            KillTween(i, false);
            return;
        }
    }
    t.position = 0.0;
    t.completedLoops = 0;
    t.paused = false;
    tx.delayElapsed = includeDelay ? 0.0 : tx.delay;
    t.state = includeDelay && tx.delay > 0.0f ? TweenState::Waiting : TweenState::Playing;
}

void TweenManager::Release(std::uint32_t i) {
    TweenData& t = at(i);
    if (t.state == TweenState::Free) return;
    TweenExtra& tx = ext(i);
    for (const SequenceEntry& e : tx.children) Release(e.index);
    t.Reset();
    tx.Reset();
    free_.push_back(i);
}

void TweenManager::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < active_.size(); ++r) {
        std::uint32_t i = active_[r];
        TweenData& t = at(i);
        if (t.nested()) continue;  // its sequence holds it now
        if (t.state == TweenState::Dead) {
            Release(i);
            continue;
        }
        if (t.state == TweenState::Free) continue;
        active_[w++] = i;
    }
    active_.resize(w);
    laneLeads_ = LaneOrder::Unknown;
    dirty_ = false;
}

// ---------------------------------------------------------------- sequences

void TweenManager::AddToSequence(const TweenId& seqId, const TweenId& childId, Placement placement,
                                 float at) {
    TweenData* s = Find(seqId);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (s->started || s->nested()) {
        Debug::LogWarning(
            "Sequence: the timeline is fixed once the sequence has started or "
            "joined another one; the tween was not added");
        return;
    }
    TweenData* c = childId.manager == this ? Find(childId) : nullptr;
    if (!c) {
        Debug::LogWarning(
            "Sequence: the tween to add is no longer active (or belongs to another "
            "world); nothing was added");
        return;
    }
    if (c == s || c->nested() || c->started || ext(childId.index).delayElapsed > 0.0 ||
        c->position > 0.0) {
        Debug::LogWarning(
            "Sequence: only a top-level tween that has not started can be added; "
            "the tween was not added");
        return;
    }
    AddChild(seqId.index, childId.index, placement, at);
}

void TweenManager::AddChild(std::uint32_t seq, std::uint32_t child, Placement placement,
                            float atSeconds) {
    TweenData& s = at(seq);
    TweenData& c = at(child);
    TweenExtra& sx = ext(seq);
    TweenExtra& cx = ext(child);
    if (c.loops < 0) {
        Debug::LogWarning("Sequence: endless loops cannot be nested; the tween plays once");
        c.loops = 1;
    }
    if (c.speedBased) {
        if (c.CaptureStart(cx))
            c.duration = SpeedBasedDuration(child);
        else
            c.duration = 0.0f;
    }
    float at = placement == Placement::Append ? s.duration
               : placement == Placement::Join ? sx.lastInsertAt
                                              : ValidSeconds(atSeconds);
    sx.lastInsertAt = at;
    auto pos = std::upper_bound(sx.children.begin(), sx.children.end(), at,
                                [](float t, const SequenceEntry& e) { return t < e.at; });
    sx.children.insert(pos, SequenceEntry{child, at});
    s.duration = Mathf::Max(s.duration, at + cx.delay + static_cast<float>(c.FullDuration()));
    c.parent = seq;
    c.paused = false;
    dirty_ = true;
}

// ---------------------------------------------------------------- by target

namespace {
// A GameObject stands for its Transform too, whose tweens game code thinks of as the object's.
const void* TransformOf(const Object* target) {
    auto* go = dynamic_cast<const GameObject*>(target);
    return go ? static_cast<const Object*>(go->transform()) : nullptr;
}
}  // namespace

int TweenManager::KillTarget(const Object* target, bool complete) {
    return KillMatching(target, TransformOf(target), complete);
}

int TweenManager::KillTarget(const void* targetId, bool complete) {
    return KillMatching(targetId, nullptr, complete);
}

int TweenManager::KillMatching(const void* id, const void* alsoId, bool complete) {
    if (!id) return 0;
    int killed = 0;
    // Completing runs callbacks that may start tweens; those are left alone.
    const std::size_t count = active_.size();
    for (std::size_t r = 0; r < count; ++r) {
        std::uint32_t i = active_[r];
        TweenData& t = at(i);
        if (!t.alive() || t.nested() || t.TargetLost()) continue;
        const void* targetId = ext(i).targetId;
        if (targetId != id && (!alsoId || targetId != alsoId)) continue;
        ++killed;
        std::uint32_t gen = t.generation;
        if (complete) CompleteTween(i);
        if (Alive(i, gen)) KillTween(i, true);
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t r = 0; r < count; ++r) {
        std::uint32_t i = active_[r];
        TweenData& t = at(i);
        if (!t.alive() || t.nested()) continue;
        if (t.TargetLost()) {
            KillTween(i, false);  // as if the next update had found it: silently
            continue;
        }
        ++killed;
        std::uint32_t gen = t.generation;
        if (complete) CompleteTween(i);
        if (Alive(i, gen)) KillTween(i, true);
    }
    return killed;
}

int TweenManager::TweenCount(const Object* target) const {
    return CountMatching(target, TransformOf(target));
}

int TweenManager::TweenCount(const void* targetId) const {
    return CountMatching(targetId, nullptr);
}

int TweenManager::CountMatching(const void* id, const void* alsoId) const {
    if (!id) return 0;
    int n = 0;
    for (std::uint32_t i : active_) {
        const TweenData& t = at(i);
        if (!t.alive() || t.nested() || t.TargetLost()) continue;
        const void* targetId = ext(i).targetId;
        if (targetId == id || (alsoId && targetId == alsoId)) ++n;
    }
    return n;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::uint32_t i : active_) {
        const TweenData& t = at(i);
        if (t.alive() && !t.nested() && !t.TargetLost()) ++n;
    }
    return n;
}

}  // namespace Engine
