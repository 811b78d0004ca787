#pragma once
// Handles to tweens. A handle is a small copyable value (manager, slot, generation); once its
// tween is killed or completed (and auto-killed) every call on it is ignored and the queries
// read as "inactive", so game code may keep handles as long as it likes.
//
// Setters return the handle, so a tween is configured in the statement that creates it:
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)
//       .OnComplete([] { ... });
// Settings that shape the start (relative, speed-based, delay, path resolution) are read when
// the tween starts, after its delay; set them before that.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace Engine {

class AnimationCurve;
class Object;
class TweenManager;
struct TweenData;
struct TweenExtra;

// Which clock drives a tween: scaled game time (default), frame time ignoring Time.timeScale,
// or the real clock (keeps running through pauses and hitches alike).
enum class UpdateType : unsigned char { Scaled, Unscaled, Realtime };

// Restart: every loop plays start to end. Yoyo: every other loop plays backwards.
// Incremental: every loop continues from where the previous one ended (end + n * change).
// Sequences play Incremental loops as Restart.
enum class LoopType : unsigned char { Restart, Yoyo, Incremental };

// Shortest: the shortest way to the target rotation. Beyond360: interpolates the Euler angles,
// so (0, 720, 0) turns twice. LocalAxisAdd / WorldAxisAdd: the given Euler angles (degrees) are
// added to the current rotation about the object's own / the world axes; 360 turns fully.
enum class RotateMode : unsigned char { Shortest, Beyond360, LocalAxisAdd, WorldAxisAdd };

struct TweenId {
    TweenManager* manager = nullptr;
    std::uint32_t managerSerial = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// The shared, non-template part of every handle.
class TweenHandleBase {
public:
    const TweenId& id() const { return id_; }

    // Alive: not killed, not completed-and-removed. True during the delay and while paused.
    bool IsActive() const;
    // Active, not paused, not complete, and (when nested) its sequence is playing.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended (all loops, or the current loop only).
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (infinity for endless loops); 0 for inactive handles.
    // A speed-based tween reports the length it would take from where its target is now.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    // Length of a path tween (world units) once it has started; 0 otherwise.
    float PathLength() const;
    // Part of a sequence (nested tweens are driven by it and ignore their own controls).
    bool IsNested() const;

    // Complete: jump to the end value (the end of the current loop for endless loops) and fire
    // OnComplete. A top-level tween is then removed unless auto-kill is off.
    void Complete();
    // Removes the tween (firing OnKill); with complete = true it is completed first.
    void Kill(bool complete = false);

    explicit operator bool() const { return IsActive(); }

protected:
    TweenHandleBase() = default;
    explicit TweenHandleBase(const TweenId& id) : id_(id) {}

    void setEase(Ease ease);
    void setEaseParams(Ease ease, float overshootOrAmplitude, float period);
    void setEaseCurve(const AnimationCurve& curve);
    void setDelay(float seconds);
    void setLoops(int loops, LoopType type);
    void setRelative(bool relative);
    void setUpdate(UpdateType type);
    void setTimeScale(float scale);
    void setSpeedBased(bool speedBased);
    void setAutoKill(bool autoKill);
    void setTarget(const Object* target);
    void setTargetId(const void* id);
    void setSeed(std::uint32_t seed);
    void setOrientToPath(bool orient);
    void setPathResolution(int samplesPerSegment);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    void setCallback(Callback which, std::function<void()> fn);
    void pause();
    void play();
    void togglePause();
    void restart(bool includeDelay);

    TweenId id_;

private:
    TweenManager* manager() const;
    // The tween's storage while it is alive, else null: the per-frame part and the rest.
    TweenData* data() const;
    TweenExtra* extra() const;
    // data() for calls that change the tween: it leaves the manager's lane first.
    TweenData* edit() const;
};

// Fluent setters shared by Tween and Sequence; each returns the handle it was called on.
template <class Self>
class TweenControls : public TweenHandleBase {
public:
    // Easing of the whole tween (per shake for shakes; sequences ignore it). Default OutQuad.
    Self& SetEase(Ease ease) {
        setEase(ease);
        return self();
    }
    // Back: overshoot (1.70158 by default). Elastic: amplitude and period (1 and 0.3).
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.3f) {
        setEaseParams(ease, overshootOrAmplitude, period);
        return self();
    }
    // An authored curve over 0..1 in place of a named ease.
    Self& SetEase(const AnimationCurve& curve) {
        setEaseCurve(curve);
        return self();
    }
    Self& SetDelay(float seconds) {
        setDelay(seconds);
        return self();
    }
    // loops: 1 plays once; -1 loops forever (not allowed inside sequences: played once there).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        setLoops(loops, type);
        return self();
    }
    // The given end is an offset from the value found when the tween starts.
    Self& SetRelative(bool relative = true) {
        setRelative(relative);
        return self();
    }
    Self& SetUpdate(UpdateType type) {
        setUpdate(type);
        return self();
    }
    // Multiplies the clock's delta for this tween (negative is taken as 0).
    Self& SetTimeScale(float scale) {
        setTimeScale(scale);
        return self();
    }
    // The `seconds` the tween was created with become a speed: units (degrees for rotations)
    // per second, so the duration follows from the distance when the tween starts.
    Self& SetSpeedBased(bool speedBased = true) {
        setSpeedBased(speedBased);
        return self();
    }
    // With false the tween stays alive when complete, so it can be restarted; kill it yourself.
    Self& SetAutoKill(bool autoKill) {
        setAutoKill(autoKill);
        return self();
    }
    // Owner for KillTarget / TweenCount. An Object target also guards the tween: once the
    // object is destroyed the tween is dropped silently without calling its setter again.
    Self& SetTarget(const Object* target) {
        setTarget(target);
        return self();
    }
    Self& SetTargetId(const void* id) {
        setTargetId(id);
        return self();
    }
    // Seed of the shake pattern (shakes are random but reproducible).
    Self& SetSeed(std::uint32_t seed) {
        setSeed(seed);
        return self();
    }
    // Path tweens turn the target's forward along the path.
    Self& SetOrientToPath(bool orient = true) {
        setOrientToPath(orient);
        return self();
    }
    // Samples per curved path segment when measuring its length (10 by default).
    Self& SetPathResolution(int samples) {
        setPathResolution(samples);
        return self();
    }

    // Callbacks run inside TweenManager::Update and may create, kill or complete tweens.
    // OnStart: when the delay is over. OnUpdate: after each step. OnStepComplete: in each
    // update in which a loop ended. OnComplete: once at the end. OnKill: when removed.
    Self& OnStart(std::function<void()> fn) { return set(Callback::Start, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return set(Callback::Update, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) {
        return set(Callback::StepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) { return set(Callback::Complete, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return set(Callback::Kill, std::move(fn)); }

    Self& Pause() {
        pause();
        return self();
    }
    Self& Play() {
        play();
        return self();
    }
    Self& TogglePause() {
        togglePause();
        return self();
    }
    // Back to the start values and playing again (the delay too, unless includeDelay is false).
    Self& Restart(bool includeDelay = true) {
        restart(includeDelay);
        return self();
    }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& set(Callback which, std::function<void()> fn) {
        setCallback(which, std::move(fn));
        return self();
    }
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(const TweenId& id) : TweenControls(id) {}
};

}  // namespace Engine
