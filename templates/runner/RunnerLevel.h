#pragma once
// The game the runner template plays, on the root of each track: the player runs alone, so
// it is first (rank 1) when it reaches the arrival; an obstacle ends its run. The top HUD's
// bar shows how far along the track it is.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Brisk {

class CharacterPlayer;
class RunnerObstacle;

class RunnerLevel : public Engine::Behaviour {
public:
    static inline Engine::Ref<RunnerLevel> Instance;  // the track being played

    float arrivalZ = 240.0f;      // z of the arrival line
    float trackHalfWidth = 5.0f;  // the track runs from -trackHalfWidth to +trackHalfWidth
    Engine::Ref<CharacterPlayer> player;
    // In track order (by z).
    std::vector<Engine::Ref<RunnerObstacle>> obstacles;
    float progression = 0.0f;  // 0 at the start line, 1 at the arrival

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void GameManager_OnGameStart();
};

}  // namespace Brisk
