#pragma once
// The base of a forward-running character: once a game starts it runs along the world's +Z
// at the speed of its body state (speedFactor x speedMultiplicator, 50 units/s by default),
// steers sideways within maxHorizontalValue, remembers the last checkpoint (a trigger on
// layer 11) it crossed, and turns round when it enters a trigger tagged "Arrival".
//
// Game code built on it sets rank (1 = first), isSlapped (steering blocked) and
// isInvisibility; nothing here does. The animator gets the float "walkingSpeed" and the bool
// named by animIsWalking.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "templates/runner/BodyStates.h"

namespace Engine {
class Animator;
class CharacterController;
class GameObject;
}  // namespace Engine

namespace Brisk {

class Character : public Engine::Behaviour {
public:
    // Layer of the checkpoint triggers, and of the ragdoll limbs while the character runs.
    static constexpr int kCheckpointLayer = 11;
    static constexpr int kRagdollLayer = 13;
    static constexpr const char* kArrivalTag = "Arrival";

    // Authored.
    Engine::Ref<Engine::CharacterController> controller;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::GameObject> groundMark;  // optional marker under the character
    eBodyState bodyState = eBodyState::normal;
    float maxHorizontalValue = 0.8f;    // largest sideways speed, units per second
    float speedMultiplicator = 10.0f;   // times the body state's speedFactor
    float durationInvisibility = 0.6f;  // seconds
    std::vector<BodyStateValue> bodyStateValues;
    std::vector<RagdollPart> ragdollParts;
    std::string animIsWalking = "isWalking";

    // State.
    // The entry of bodyStateValues for bodyState, chosen at the first frame; the default
    // record (speedFactor 5) when the list has none, which the first frame reports.
    BodyStateValue currentBodyStateValue;
    void (Character::*DoAction)() = nullptr;  // run every frame; DoActionMove while moving
    bool isMoving = false;
    float currentSpeed = 0.0f;
    // x: sideways speed (units per second); z: forward factor, set to 1 by every Move.
    Engine::Vector3 direction;
    bool input = false;  // a finger is down
    bool isDefeated = false;
    bool isArrived = false;
    Engine::Vector3 checkPointPosition;
    bool isInvisibility = false;
    float cooldownInvisibility = 0.0f;  // seconds into the current invisibility period
    int rank = 0;                       // finishing place; 1 is first
    bool isSlapped = false;

    void Awake() override {}
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

    virtual void GameManager_OnGameStart();
    virtual void GameManager_OnGameEnd(bool _success);
    virtual void SetModeMove();
    virtual void SetModeVoid();
    virtual void DoActionMove();
    // One frame of running.
    virtual void Move();
    // Stops the run (controller off, marker hidden) and turns the character round: after
    // 0.2 s when first, 0.5 s otherwise. Only the first arrival counts.
    virtual void Arrived();
    // Stops the character for good.
    void DoDefeated();
};

}  // namespace Brisk
