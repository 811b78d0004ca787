/*
 * Implements the handle side of tweens: every call turns the stored id into live storage through
 * the TweenManager, and a stale id yields null and a neutral result. Queries read through data(),
 * while most setters go through edit(), which first takes the tween out of the manager's float
 * lane. Changes that would upset a parent sequence's timeline pass through RefuseIfNested.
 * Completing, killing and restarting are delegated to the manager.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

// Settings that change a nested tween's length would desynchronise its sequence's timeline.
bool RefuseIfNested(const TweenData* t, const char* what) {
    if (!t->nested()) return false;
    Debug::LogWarning(std::string("Tween: ") + what +
                      " of a tween inside a sequence is fixed when it is added; ignored");
    return true;
}

}  // namespace

TweenManager* TweenHandleBase::manager() const { return TweenManager::Resolve(id_); }

TweenData* TweenHandleBase::data() const {
    TweenManager* m = manager();
    return m ? m->Find(id_) : nullptr;
}

// The tween has to leave the lane before the caller writes to the returned data. A non-null result
// also means that manager() and extra() can be used without further null checks, as long as no
// callback has run in between.
TweenData* TweenHandleBase::edit() const {
    TweenManager* m = manager();
    TweenData* t = m ? m->Find(id_) : nullptr;
    if (t) m->LeaveLane(id_.index);
    return t;
}

TweenExtra* TweenHandleBase::extra() const {
    TweenManager* m = manager();
    return m && m->Find(id_) ? &m->ext(id_.index) : nullptr;
}

// ---------------------------------------------------------------- queries

bool TweenHandleBase::IsActive() const { return data() != nullptr; }

bool TweenHandleBase::IsPlaying() const {
    TweenManager* m = manager();
    TweenData* t = m ? m->Find(id_) : nullptr;
    // Climbs from the tween to its top-level sequence. A pause or a finished state at any level
    // makes the answer false.
    while (t) {
        if (t->paused || (t->state != TweenState::Waiting && t->state != TweenState::Playing))
            return false;
        if (!t->nested()) return true;
        t = &m->at(t->parent);
    }
    return false;
}

bool TweenHandleBase::IsComplete() const {
    const TweenData* t = data();
    return t && t->state == TweenState::Complete;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    const TweenData* t = data();
    if (!t) return 0.0f;
    // A zero duration must not reach fmod below, which would return NaN.
    if (includeLoops || t->duration <= 0.0f) return static_cast<float>(t->position);
    // Position is then a whole number of loops, so fmod would give 0 for a finished tween instead
    // of a full loop. While running, a duration of 2 and a position of 5 give 1.
    if (t->state == TweenState::Complete) return t->duration;
    return static_cast<float>(std::fmod(t->position, static_cast<double>(t->duration)));
}

float TweenHandleBase::Duration(bool includeLoops) const {
    TweenData* t = data();
    if (!t) return 0.0f;
    float loop = t->duration;
    if (t->speedBased && !t->started && !t->nested()) {
        // Not known until the start; measure from where the target is now.
        TweenExtra& x = *extra();
        // CaptureStart overwrites start and end but leaves the authored value alone, so measuring
        // early can be repeated. A distance of 10 at speed 5 reads as 2 seconds; a lost target or
        // zero speed reads as 0.
        loop = t->CaptureStart(x) && x.speed > 0.0f ? t->Distance(x) / x.speed : 0.0f;
    }
    if (!includeLoops) return loop;
    // An endless tween of zero length reports 0, as infinity times nothing has no useful meaning
    // here.
    if (t->loops < 0) return loop > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
    return loop * static_cast<float>(t->loops);
}

int TweenHandleBase::CompletedLoops() const {
    const TweenData* t = data();
    return t ? static_cast<int>(t->completedLoops) : 0;
}

float TweenHandleBase::PathLength() const {
    const TweenData* t = data();
    // Gated on started because CaptureStart builds the path; before that the storage can still
    // hold a path from an earlier use of the slot.
    return t && t->kind == TweenKind::Path && t->started ? extra()->path.length() : 0.0f;
}

bool TweenHandleBase::IsNested() const {
    const TweenData* t = data();
    return t && t->nested();
}

// ---------------------------------------------------------------- control

void TweenHandleBase::Complete() {
    if (TweenData* t = edit(); t && !RefuseIfNested(t, "completion"))
        manager()->CompleteTween(id_.index);
}

void TweenHandleBase::Kill(bool complete) {
    TweenData* t = edit();
    if (!t || RefuseIfNested(t, "the life")) return;
    // Completing runs callbacks, which may overwrite or free this very handle (a member that
    // OnComplete reassigns): work from a copy of the id.
    const TweenId id = id_;
    TweenManager* m = manager();
    if (complete) m->CompleteTween(id.index);
    // Looks the id up again because completion may already have removed the tween. KillTween takes
    // a bare index, so without this check it could hit a newer tween in the same slot.
    if (m->Find(id)) m->KillTween(id.index, true);
}

void TweenHandleBase::pause() {
    if (TweenData* t = edit(); t && !RefuseIfNested(t, "pausing")) t->paused = true;
}

void TweenHandleBase::play() {
    if (TweenData* t = edit(); t && !RefuseIfNested(t, "playing")) t->paused = false;
}

void TweenHandleBase::togglePause() {
    if (TweenData* t = edit(); t && !RefuseIfNested(t, "pausing")) t->paused = !t->paused;
}

void TweenHandleBase::restart(bool includeDelay) {
    if (TweenData* t = edit(); t && !RefuseIfNested(t, "restarting"))
        manager()->RestartTween(id_.index, includeDelay);
}

// ---------------------------------------------------------------- settings

void TweenHandleBase::setEase(Ease ease) {
    if (TweenData* t = edit()) {
        // Stores the real default instead of Unset. Clearing useCurve lets the latest choice win
        // over an earlier authored curve.
        t->ease = ease == Ease::Unset ? kDefaultEase : ease;
        t->useCurve = false;
    }
}

void TweenHandleBase::setEaseParams(Ease ease, float overshootOrAmplitude, float period) {
    TweenData* t = edit();
    if (!t) return;
    setEase(ease);
    EaseParams& p = extra()->easeParams;
    // One argument serves two families: OutElastic with 2 sets the amplitude, OutBack with 2 sets
    // the overshoot.
    if (ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic)
        p.amplitude = overshootOrAmplitude;
    else
        p.overshoot = overshootOrAmplitude;
    // The elastic formulas divide by the period, so zero, negative and NaN values leave the
    // previous one in place.
    if (period > 0.0f) p.period = period;
}

void TweenHandleBase::setEaseCurve(const AnimationCurve& curve) {
    if (TweenData* t = edit()) {
        extra()->curve = curve;
        t->useCurve = true;
    }
}

void TweenHandleBase::setDelay(float seconds) {
    TweenData* t = edit();
    if (!t || RefuseIfNested(t, "the delay")) return;
    extra()->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void TweenHandleBase::setLoops(int loops, LoopType type) {
    TweenData* t = edit();
    if (!t || RefuseIfNested(t, "the loop count")) return;
    // Any negative count becomes -1 (endless) and 0 becomes 1, so later code can test the sign and
    // multiply by the count.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
}

void TweenHandleBase::setRelative(bool relative) {
    if (TweenData* t = edit()) t->relative = relative;
}

void TweenHandleBase::setUpdate(UpdateType type) {
    if (TweenData* t = edit()) t->updateType = type;
}

void TweenHandleBase::setTimeScale(float scale) {
    // NaN and infinity also become 0, which would otherwise spoil the accumulated position.
    if (TweenData* t = edit()) t->timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

void TweenHandleBase::setSpeedBased(bool speedBased) {
    TweenData* t = edit();
    // The equality test protects the duration: switching off a mode that was never on would
    // overwrite it with a speed that was never stored.
    if (!t || t->speedBased == speedBased || RefuseIfNested(t, "speed-based timing")) return;
    if (t->started) {
        Debug::LogWarning("Tween: speed-based timing must be chosen before the tween starts");
        return;
    }
    t->speedBased = speedBased;
    // The number given as seconds is the speed; turning it off gives it back as seconds.
    TweenExtra& x = *extra();
    if (speedBased)
        x.speed = t->duration;
    else
        t->duration = x.speed;
}

void TweenHandleBase::setAutoKill(bool autoKill) {
    if (TweenData* t = edit()) t->autoKill = autoKill;
}

void TweenHandleBase::setTarget(const Object* target) {
    if (TweenData* t = edit()) {
        // Ref needs a non-const Object. The same address is also kept as a plain id for matching
        // by owner.
        t->target = Ref<Object>(const_cast<Object*>(target));
        extra()->targetId = target;
    }
}

void TweenHandleBase::setTargetId(const void* id) {
    if (TweenData* t = edit()) {
        // Drops the guarded reference, since an arbitrary id says nothing about the lifetime of an
        // object.
        t->target.reset();
        extra()->targetId = id;
    }
}

void TweenHandleBase::setSeed(std::uint32_t seed) {
    // BuildShake reads the seed during CaptureStart, so a later change leaves offsets already
    // built as they are.
    if (TweenExtra* x = extra()) x->seed = seed;
}

void TweenHandleBase::setOrientToPath(bool orient) {
    if (TweenData* t = edit()) t->orientToPath = orient;
}

void TweenHandleBase::setPathResolution(int samplesPerSegment) {
    if (TweenExtra* x = extra()) x->pathResolution = samplesPerSegment > 0 ? samplesPerSegment : 1;
}

void TweenHandleBase::setCallback(Callback which, std::function<void()> fn) {
    TweenData* t = edit();
    if (!t) return;
    TweenExtra& x = *extra();
    switch (which) {
        case Callback::Start:
            x.onStart = std::move(fn);
            break;
        case Callback::Update:
            x.onUpdate = std::move(fn);
            // The flags mirror whether the function is set. They must be updated together, also
            // when an empty function is passed to remove a callback.
            t->hasOnUpdate = static_cast<bool>(x.onUpdate);
            break;
        case Callback::StepComplete:
            x.onStepComplete = std::move(fn);
            t->hasOnStepComplete = static_cast<bool>(x.onStepComplete);
            break;
        case Callback::Complete:
            x.onComplete = std::move(fn);
            break;
        case Callback::Kill:
            x.onKill = std::move(fn);
            break;
    }
}

}  // namespace Engine
