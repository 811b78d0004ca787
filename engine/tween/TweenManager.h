#pragma once
// Placeholder interface the frame loop relies on; the tween engine fills it in.
namespace Engine {
class TweenManager {
public:
    // Advances tweens of each update type by its own delta (seconds).
    void Update(float scaledDelta, float unscaledDelta, float realDelta);
};
}  // namespace Engine
