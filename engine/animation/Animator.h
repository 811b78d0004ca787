#pragma once
// Drives the procedural poses of a humanoid from bool, float, int and trigger parameters.
//
// States: Idle and Walk (the locomotion, chosen by the bool `walkParameter` and paced by the
// float `speedParameter`), and the one-shot Attack, Throw and Getup that play once and return to
// the locomotion. Attack and Getup start on their triggers; Throw on its trigger or while a bool
// of that name is true. Every change of state cross-fades from the pose shown at that moment
// over crossFadeDuration seconds, so there are no snaps; re-enabling the animator fades from
// wherever the limbs are (a ragdoll's pose, say).
//
// The pose is written to the bones named as in HumanBoneName (found anywhere below the
// animator's object) after Update and before LateUpdate, on the scaled clock times `speed`.
// Parameters are created by their first Set; reading an unknown one gives false / 0.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/animation/HumanoidPose.h"

namespace Engine {

class Transform;

enum class AnimatorState { Idle, Walk, Attack, Throw, Getup };

class Animator : public Behaviour {
public:
    // ---- parameters
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    // A trigger stays set until a state consumes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    std::string walkParameter = "Walk";
    std::string speedParameter = "Speed";
    std::string attackTrigger = "Attack";
    std::string throwParameter = "Throw";
    std::string getupTrigger = "Getup";
    // Playback rate (1 = normal).
    float speed = 1.0f;
    // Seconds of every cross-fade.
    float crossFadeDuration = 0.2f;
    // Lengths of the one-shot clips, seconds.
    float attackDuration = 0.9f;
    float throwDuration = 0.6f;
    float getupDuration = 1.5f;

    // ---- state
    AnimatorState currentState() const { return state_; }
    const char* currentStateName() const;
    // Seconds since the current state began.
    float stateTime() const { return stateTime_; }
    bool IsInTransition() const { return fade_ < 1.0f; }
    // Cross-fade progress 0..1 (1 when not fading).
    float transitionProgress() const { return fade_; }

    // ---- bones
    Transform* GetBoneTransform(HumanBone bone) const;
    // Finds the bones again and takes their current local values as the bind pose.
    void Rebind();

    // One evaluation step of dt seconds (the animation system calls it once per frame).
    void Evaluate(float dt);
    const HumanoidPose& pose() const { return output_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        std::string name;
        enum class Type { Bool, Float, Int, Trigger } type;
        float value = 0.0f;
    };
    Parameter* Find(const std::string& name);
    const Parameter* Find(const std::string& name) const;
    Parameter& Ensure(const std::string& name, Parameter::Type type);
    bool ConsumeTrigger(const std::string& name);
    void Enter(AnimatorState s);
    HumanoidPose StatePose() const;
    HumanoidPose ReadCurrentPose() const;
    void Apply(const HumanoidPose& p);

    std::vector<Parameter> params_;
    AnimatorState state_ = AnimatorState::Idle;
    float stateTime_ = 0.0f;
    float clock_ = 0.0f;
    float walkPhase_ = 0.0f;
    float fade_ = 1.0f;
    HumanoidPose from_, output_;
    std::array<Transform*, kHumanBoneCount> bones_{};
    std::array<Quaternion, kHumanBoneCount> bindRot_{};
    Vector3 bindHipsPos_;
    bool bound_ = false;
    bool fadeFromCurrent_ = false;
};

}  // namespace Engine
