/*
 * Turns named parameters into a humanoid pose on the bound limbs, one step per call of Evaluate.
 * Setters only store values; the next Evaluate reads them, picks the state, blends from the pose
 * held when that state was entered, and writes the result to the bones. Poses are relative to the
 * rotations captured by Rebind, so binding has to come first, and both Awake and Evaluate see to
 * it. Between OnEnable and OnDisable the AnimationSystem of the current world makes the calls.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/animation/AnimationSystem.h"

namespace Engine {

namespace {
// Searches depth first and strictly below t, and the first match wins; this is why Rebind tests
// its own object separately.
Transform* FindBelow(Transform* t, std::string_view name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* f = FindBelow(c, name)) return f;
    }
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------- parameters

Animator::Parameter* Animator::Find(const std::string& name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}
const Animator::Parameter* Animator::Find(const std::string& name) const {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}
Animator::Parameter& Animator::Ensure(const std::string& name, Parameter::Type type) {
    if (Parameter* p = Find(name)) {
        // The latest setter decides the type: SetBool on a former trigger makes it a Bool, which
        // ConsumeTrigger then ignores.
        p->type = type;
        return *p;
    }
    params_.push_back({name, type, 0.0f});
    return params_.back();
}

void Animator::SetBool(const std::string& name, bool v) {
    Ensure(name, Parameter::Type::Bool).value = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Find(name);
    return p && p->value != 0.0f;
}
void Animator::SetFloat(const std::string& name, float v) {
    Ensure(name, Parameter::Type::Float).value = v;
}
float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(const std::string& name, int v) {
    Ensure(name, Parameter::Type::Int).value = static_cast<float>(v);
}
int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = Find(name);
    // Values are stored as float, so a fractional one is rounded: 2.6 reads as 3.
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetTrigger(const std::string& name) {
    Ensure(name, Parameter::Type::Trigger).value = 1.0f;
}
void Animator::ResetTrigger(const std::string& name) {
    Ensure(name, Parameter::Type::Trigger).value = 0.0f;
}
bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

bool Animator::ConsumeTrigger(const std::string& name) {
    Parameter* p = Find(name);
    if (!p || p->type != Parameter::Type::Trigger || p->value == 0.0f) return false;
    p->value = 0.0f;
    return true;
}

// ---------------------------------------------------------------- bones

void Animator::Rebind() {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        Transform* t = gameObject()->name == HumanBoneName(bone)
                           ? transform()
                           : FindBelow(transform(), HumanBoneName(bone));
        bones_[static_cast<size_t>(i)] = t;
        // The rotation at this moment becomes the zero of later poses, so the limbs should be at
        // rest when binding. Bones not found stay null and are skipped when posing.
        bindRot_[static_cast<size_t>(i)] = t ? t->localRotation() : Quaternion::identity();
    }
    if (Transform* hips = bones_[0]) bindHipsPos_ = hips->localPosition();
    bound_ = true;
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    return bones_[static_cast<size_t>(bone)];
}

// Inverse of Apply: applying the pose read here gives back the same limbs.
HumanoidPose Animator::ReadCurrentPose() const {
    HumanoidPose p;
    for (size_t i = 0; i < bones_.size(); ++i)
        if (Transform* t = bones_[i])
            p.rotations[i] = Quaternion::Inverse(bindRot_[i]) * t->localRotation();
    if (Transform* hips = bones_[0]) p.hipsOffset = hips->localPosition() - bindHipsPos_;
    return p;
}

void Animator::Apply(const HumanoidPose& p) {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (Transform* t = bones_[i]) t->SetLocalRotation(bindRot_[i] * p.rotations[i]);
    if (Transform* hips = bones_[0]) hips->SetLocalPosition(bindHipsPos_ + p.hipsOffset);
}

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    if (!bound_) Rebind();
}

void Animator::OnEnable() {
    AnimationSystem::Of(World::current()).Add(this);
    // Only a mark; the limbs are read in the next Evaluate, so changes made until then count
    // towards the starting pose.
    fadeFromCurrent_ = true;
}

void Animator::OnDisable() { AnimationSystem::Of(World::current()).Remove(this); }

// ---------------------------------------------------------------- states

const char* Animator::currentStateName() const {
    switch (state_) {
        case AnimatorState::Idle:
            return "Idle";
        case AnimatorState::Walk:
            return "Walk";
        case AnimatorState::Attack:
            return "Attack";
        case AnimatorState::Throw:
            return "Throw";
        case AnimatorState::Getup:
            return "Getup";
    }
    return "";
}

void Animator::Enter(AnimatorState s) {
    // output_ may itself be half-way through a blend, so changing state in mid-fade causes no
    // jump.
    from_ = output_;
    state_ = s;
    stateTime_ = 0.0f;
    fade_ = crossFadeDuration > 0.0f ? 0.0f : 1.0f;
}

HumanoidPose Animator::StatePose() const {
    switch (state_) {
        case AnimatorState::Idle:
            return HumanoidPose::Idle(clock_);
        case AnimatorState::Walk:
            return HumanoidPose::Walk(
                walkPhase_, HasParameter(speedParameter) ? GetFloat(speedParameter) : 1.0f);
        case AnimatorState::Attack:
            // Progress is passed as a fraction: 0.3 s into a 0.6 s attack gives 0.5.
            return HumanoidPose::Attack(stateTime_ / attackDuration);
        case AnimatorState::Throw:
            return HumanoidPose::Throw(stateTime_ / throwDuration);
        case AnimatorState::Getup:
            return HumanoidPose::Getup(stateTime_ / getupDuration);
    }
    return {};
}

void Animator::Evaluate(float dt) {
    if (!bound_) Rebind();
    if (fadeFromCurrent_) {
        // Coming back on: start from the limbs as they are now.
        output_ = ReadCurrentPose();
        from_ = output_;
        fade_ = crossFadeDuration > 0.0f ? 0.0f : 1.0f;
        fadeFromCurrent_ = false;
    }
    // A negative animator speed holds time still instead of running it backwards.
    dt = Mathf::Max(0.0f, dt);
    clock_ += dt;
    stateTime_ += dt;
    // With a crossFadeDuration of 0.2 and steps of 0.05 the fade takes four calls. A state entered
    // further down resets fade_ after this line, so its first frame has weight 0.
    if (crossFadeDuration > 0.0f) fade_ = Mathf::Min(1.0f, fade_ + dt / crossFadeDuration);

    // One-shots: Getup first (it ends a knock-down), then Attack, then Throw.
    const bool throwBool = [&] {
        const Parameter* p = Find(throwParameter);
        return p && p->type == Parameter::Type::Bool && p->value != 0.0f;
    }();
    const bool oneShot = state_ == AnimatorState::Attack || state_ == AnimatorState::Throw ||
                         state_ == AnimatorState::Getup;
    const float length = state_ == AnimatorState::Attack  ? attackDuration
                         : state_ == AnimatorState::Throw ? throwDuration
                                                          : getupDuration;
    const bool oneShotDone = oneShot && stateTime_ >= length;
    // Each test runs only if the ones before it failed, so an attack trigger set together with
    // getup stays set for the next call. Getup and Attack cut into any state. A throw trigger that
    // arrives during an unfinished throw is used up without effect, while a Bool held true starts
    // the throw again once it is done.
    if (ConsumeTrigger(getupTrigger)) {
        Enter(AnimatorState::Getup);
    } else if (ConsumeTrigger(attackTrigger)) {
        Enter(AnimatorState::Attack);
    } else if ((ConsumeTrigger(throwParameter) || throwBool) &&
               (state_ != AnimatorState::Throw || oneShotDone)) {
        Enter(AnimatorState::Throw);
    } else if (!oneShot || oneShotDone) {
        const AnimatorState loco =
            GetBool(walkParameter) ? AnimatorState::Walk : AnimatorState::Idle;
        // Entering the same state again would restart the fade and stateTime_ on every call.
        if (loco != state_) Enter(loco);
    }
    if (state_ == AnimatorState::Walk) {
        // At pace 1 the phase gains about 5.65 radians per second; the clamp limits it to three
        // times that, and a negative pace holds it still.
        const float pace = HasParameter(speedParameter) ? GetFloat(speedParameter) : 1.0f;
        // About 0.9 strides per second at walking pace.
        walkPhase_ += dt * 2.0f * Mathf::PI * 0.9f * Mathf::Clamp(pace, 0.0f, 3.0f);
    }
    const float w = Mathf::SmoothStep(0.0f, 1.0f, fade_);
    output_ = fade_ < 1.0f ? HumanoidPose::Blend(from_, StatePose(), w) : StatePose();
    Apply(output_);
}

}  // namespace Engine
