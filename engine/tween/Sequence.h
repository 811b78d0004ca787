#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween. Tweens added to a
// sequence are owned and driven by it: their own delay shifts them within the timeline, their
// update type, time scale and controls are ignored, and they die with the sequence.
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::Move(t, a, 0.5f)).Join(Tweens::Scale(t, 2.0f, 0.5f))
//      .AppendInterval(0.25f).AppendCallback([] { ... }).SetLoops(2, LoopType::Yoyo);
// Build the timeline before the sequence first updates; a tween can join only while it is
// top-level and has not started, and its length (speed-based included) is fixed when it joins.
// Callbacks fire when the playhead reaches them moving forwards (once per loop).
#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const TweenId& id) : TweenControls(id) {}
    operator Tween() const { return Tween(id_); }

    // At the current end of the timeline.
    Sequence& Append(const TweenHandleBase& tween);
    // At the start time of the tween appended or inserted last.
    Sequence& Join(const TweenHandleBase& tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const TweenHandleBase& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already in the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

}  // namespace Engine
