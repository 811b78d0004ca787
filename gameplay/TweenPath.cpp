#include "gameplay/TweenPath.h"

#include "engine/tween/Tweens.h"

void TweenPath::Start() { TakePositions(); }

void TweenPath::TakePositions() {
    pathPos.clear();
    pathPos.reserve(pathPoints.size());
    // A waypoint destroyed since it was authored is left out rather than read.
    for (const Engine::Ref<Engine::Transform>& t : pathPoints)
        if (t) pathPos.push_back(t->position());
}

void TweenPath::goPath() {
    // Called before the first frame: the waypoints are where they are now.
    if (pathPos.empty()) TakePositions();
    Engine::Transform* target = player.get();
    if (!target || pathPos.empty()) return;
    tween_.Kill();
    tween_ = Engine::Tweens::Path(target, pathPos, speed, pathSyst)
                 .SetEase(Engine::Ease::Linear)
                 .SetPathResolution(kSubdivisions);
}
