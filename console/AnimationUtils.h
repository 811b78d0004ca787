#pragma once
// A small value animation stepped on its owner's frame loop (a routine of the owner): each
// frame it applies interpolate(start, end, t) with t going from 0 towards 1 by the game
// clock's frame time, then applies `end` exactly and calls `onComplete`. Frozen while the
// game clock is (time scale 0). Stop it with owner->StopCoroutine(handle).
#include <functional>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace OrvaGames::OrvaConsole {

class AnimationUtils {
public:
    template <class T>
    using Interpolate = T (*)(const T& a, const T& b, float t);

    static Engine::CoroutineHandle Animate(Engine::Behaviour* owner,
                                           std::function<void(float)> apply,
                                           Interpolate<float> interpolate, float duration,
                                           float start, float end,
                                           std::function<void()> onComplete = {});
    static float Lerp(const float& a, const float& b, float t) { return a + (b - a) * t; }

private:
    static Engine::Coroutine Run(std::function<void(float)> apply, Interpolate<float> interpolate,
                                 float duration, float start, float end,
                                 std::function<void()> onComplete);
};

}  // namespace OrvaGames::OrvaConsole
