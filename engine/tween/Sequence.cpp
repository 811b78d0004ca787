/*
 * Builds the timeline of a sequence whose data lives in the TweenManager. The handle carries just
 * an id, so each call resolves the manager first and does nothing if that fails. Tweens join
 * through AddToSequence, while intervals change the stored duration and entry times directly.
 */
#include "engine/tween/Sequence.h"

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

float ValidSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

}  // namespace

Sequence& Sequence::Append(const TweenHandleBase& tween) {
    if (TweenManager* m = TweenManager::Resolve(id_))
        m->AddToSequence(id_, tween.id(), TweenManager::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::Join(const TweenHandleBase& tween) {
    if (TweenManager* m = TweenManager::Resolve(id_))
        m->AddToSequence(id_, tween.id(), TweenManager::Placement::Join, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandleBase& tween) {
    if (TweenManager* m = TweenManager::Resolve(id_))
        m->AddToSequence(id_, tween.id(), TweenManager::Placement::Insert, seconds);
    return *this;
}

// An interval has no entry of its own: a longer duration simply moves the end at which the next
// Append lands.
Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = TweenManager::Resolve(id_);
    TweenData* s = m ? m->Find(id_) : nullptr;
    if (s && !s->started && !s->nested()) s->duration += ValidSeconds(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = TweenManager::Resolve(id_);
    TweenData* s = m ? m->Find(id_) : nullptr;
    if (!s || s->started || s->nested()) return *this;
    float shift = ValidSeconds(seconds);
    TweenExtra& x = m->ext(id_.index);
    // Entries, total length and the Join anchor must move together. Prepending 0.5 to children at
    // 0 and 1 in a 2 second timeline gives 0.5, 1.5 and 2.5 seconds.
    for (SequenceEntry& e : x.children) e.at += shift;
    s->duration += shift;
    x.lastInsertAt += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager* m = TweenManager::Resolve(id_);
    TweenData* s = m ? m->Find(id_) : nullptr;
    if (!s || s->started || s->nested()) return *this;
    return InsertCallback(s->duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    TweenManager* m = TweenManager::Resolve(id_);
    TweenData* s = m ? m->Find(id_) : nullptr;
    // Tested before DelayedCall, so that a refused request does not leave behind a new tween
    // outside the sequence.
    if (!s || s->started || !callback) return *this;
    // A zero-length tween whose completion is the callback.
    Tween call = m->DelayedCall(0.0f, std::move(callback));
    m->AddToSequence(id_, call.id(), TweenManager::Placement::Insert, seconds);
    return *this;
}

}  // namespace Engine
