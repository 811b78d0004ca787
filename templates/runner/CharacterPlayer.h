#pragma once
// The player's runner: horizontal finger drags steer it (each drag sets the sideways speed to
// the finger's horizontal movement since the previous touch event times inputSensibility, so
// a finger held still stops the steering), the top HUD's virtual stick follows the finger,
// and reaching "Arrival" ends the game: won when the runner finished first (rank 1).
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "templates/runner/Character.h"

namespace Brisk {

class CharacterPlayer : public Character {
public:
    static inline Engine::Ref<CharacterPlayer> Instance;  // set when created

    float inputSensibility = 0.5f;
    Engine::Vector2 inputStartPos;  // normalised position of the last touch event

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The base arrival once, then the game ends (won when first) with a success haptic.
    void Arrived() override;

    void Controller_OnTouchEnter(Engine::Vector2 inputPos);
    void Controller_OnTouchDrag(Engine::Vector2 inputPos);
    void Controller_OnTouchRelease(Engine::Vector2 inputPos);

private:
    void RemoveTouchHandlers();
};

}  // namespace Brisk
