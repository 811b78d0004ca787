/*
 * Animate() starts Run() as a coroutine on the owner, and Run() applies one value per frame until
 * the duration is used up.
 */
#include "console/AnimationUtils.h"

#include "engine/Time.h"

namespace OrvaGames::OrvaConsole {

Engine::CoroutineHandle AnimationUtils::Animate(Engine::Behaviour* owner,
                                                std::function<void(float)> apply,
                                                Interpolate<float> interpolate, float duration,
                                                float start, float end,
                                                std::function<void()> onComplete) {
    return owner->StartCoroutine(
        Run(std::move(apply), interpolate, duration, start, end, std::move(onComplete)));
}

// The callables are taken by value, so they live in the coroutine's frame after Animate() has
// returned.
Engine::Coroutine AnimationUtils::Run(std::function<void(float)> apply,
                                      Interpolate<float> interpolate, float duration, float start,
                                      float end, std::function<void()> onComplete) {
    float remaining = duration;
    while (remaining > 0) {
        // With duration 2 and 1.5 remaining, t is 0.25.
        apply(interpolate(start, end, 1.0f - remaining / duration));
        remaining -= Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }
    // A duration of zero or less skips the loop and lands here at once.
    apply(end);
    if (onComplete) onComplete();
}

}  // namespace OrvaGames::OrvaConsole
