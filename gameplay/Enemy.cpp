/*
 * Runs an enemy from waiting to ragdoll. Update walks it toward the target until it is within
 * reach, then stops it and schedules the thrower's fall. Projectile triggers take hit points, and
 * the last one leads through Death to SendFlying, which hands the skeleton from the animator to
 * physics. The defeated flag, once set, blocks further hits, attacks and knock-downs. Switching
 * the controller off is what stops Move, so code that wants the enemy walking must both enable it
 * and set a speed.
 */
#include "gameplay/Enemy.h"

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "framework/GameManager.h"
#include "framework/HapticManager.h"
#include "gameplay/GameSounds.h"
#include "gameplay/HSV_Controller.h"
#include "gameplay/HeadshotDetector.h"
#include "gameplay/HitFeedback.h"
#include "gameplay/Level.h"
#include "gameplay/ShootGameCam.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/SimpleProjectile.h"

using namespace Engine;
using Brisk::Haptic::HapticManager;
using Brisk::Haptic::HapticTypes;

namespace {
// Physics step at normal speed, in seconds; the slow motion scales it.
constexpr float kPhysicsStep = 0.02f;
// Bodies below this index are thrown hardest when sent flying.
constexpr size_t kHardThrown = 7;
// Seconds of real time between reaching the thrower and the thrower's fall.
constexpr float kDefeatDelay = 0.3f;

// One slow motion at a time: a new kill restarts it from the time scale of that moment.
Sequence& SlowMotionSequence() {
    static Sequence running;
    return running;
}

void SetEnabledIf(Behaviour* b, bool on) {
    if (b) b->SetEnabled(on);
}

void SetBody(Rigidbody* body, bool gravity, bool kinematic) {
    body->SetUseGravity(gravity);
    body->SetIsKinematic(kinematic);
}

// Falls back to the global thrower when the target is gone or carries no ShooterPlayer.
ShooterPlayer* ThrowerOf(Transform* target) {
    if (target)
        if (auto* player = target->GetComponent<ShooterPlayer>()) return player;
    return ShooterPlayer::Instance.get();
}
}  // namespace

void Enemy::Awake() {
    controller = GetComponentInChildren<CharacterController>();
    animator = GetComponentInChildren<Animator>();
    rb = GetComponentInChildren<Rigidbody>();
    rigidbodies.clear();
    // The order of this list matters: SendFlying and takeForce choose the push by index.
    for (auto* body : GetComponentsInChildren<Rigidbody>()) rigidbodies.emplace_back(body);
    allHsvControllers.clear();
    for (auto* hsv : GetComponentsInChildren<HSV_Controller>()) allHsvControllers.emplace_back(hsv);
    // The animator drives the skeleton until the enemy goes limp.
    for (auto& body : rigidbodies)
        if (body) SetBody(body, false, true);
    if (rb) SetBody(rb, false, true);
}

void Enemy::Start() {
    // If no thrower exists yet, target stays empty and Update does nothing.
    if (ShooterPlayer* player = ShooterPlayer::Instance.get()) target = player->transform();
}

void Enemy::SetCurrentSpeed(float speed) {
    currentSpeed = Mathf::Max(0.0f, speed);
    if (animator) animator->SetBool("Walk", currentSpeed > 0.0f);
}

void Enemy::StartWalking() { StartCoroutine(WalkAfter(Random::Range(0.0f, 1.0f))); }

Coroutine Enemy::WalkAfter(float delay) {
    co_await WaitForSeconds(delay);
    // A ragdoll does not get up and walk: a kill during the delay cancels the walk.
    if (defeated) co_return;
    SetCurrentSpeed(walkSpeed);
    // Move returns early while the controller is off, so the speed alone would not get the enemy
    // walking.
    SetEnabledIf(controller, true);
    if (animator) animator->SetBool("Walk", true);
}

void Enemy::Update() {
    Transform* thrower = target.get();
    if (!thrower) return;
    const float d = Vector3::Distance(thrower->position(), transform()->position());
    // At exactly attackDistance the enemy still walks. A defeated one may pass here too, but
    // SendFlying has switched its controller off, so Move does nothing.
    if (d >= attackDistance) {
        Move();
        return;
    }
    // A body lying within reach is no threat: only a living enemy knocks the thrower down.
    if (defeated) return;
    ShooterPlayer* player = ThrowerOf(thrower);
    if (!player || player->isDefeated) return;
    // Nothing calls Attack(), so elapsedTime stays 0 and the trigger is set every frame in
    // range until the thrower falls.
    if (animator && elapsedTime == 0.0f) animator->SetTrigger("Attack");
    SetCurrentSpeed(0.0f);
    SetEnabledIf(controller, false);
    if (animator) animator->SetBool("Walk", false);
    // Runs on every frame in reach until the thrower is defeated, so several delayed calls can be
    // pending; those that find the thrower already down return without effect.
    ScheduleDefeat();
}

void Enemy::ScheduleDefeat() {
    Ref<ShooterPlayer> player = ThrowerOf(target.get());
    // Not tied to this enemy: killing it within the delay does not save the thrower.
    Tweens::DelayedCall(
        kDefeatDelay,
        [player] {
            // The reference is looked up again here because the thrower may have been destroyed
            // during the delay.
            ShooterPlayer* p = player.get();
            if (!p || p->isDefeated) return;
            // A game already decided (the last zone cleared meanwhile) stays won.
            if (Level* level = Level::Instance.get(); level && level->isCompleted) return;
            p->FallGround();
            if (Brisk::GameManager* hub = Brisk::GameManager::Instance.get()) hub->EndGame(false);
        },
        UpdateType::Realtime);
}

void Enemy::Move() {
    CharacterController* cc = controller.get();
    if (!cc || !cc->enabled()) return;
    Transform* self = transform();
    // The step uses the current facing; the turn below takes effect from the next frame.
    cc->SimpleMove(self->forward() * currentSpeed);
    if (!target) return;
    Vector3 look = target->position() - self->position();
    // Dropping the height difference keeps the enemy upright while it turns. If the thrower is
    // straight above or below, nothing is left to look along and the turn is skipped.
    look.y = 0.0f;
    if (look.sqrMagnitude() <= 0.0f) return;
    // Degrees per frame, not per second: the turn is quicker at higher frame rates.
    self->SetRotation(
        Quaternion::RotateTowards(self->rotation(), Quaternion::LookRotation(look), rotationSpeed));
}

void Enemy::OnTriggerEnter(Collider* other) {
    if (!other || !other->CompareTag("Projectile") || defeated) return;
    auto* projectile = other->GetComponent<SimpleProjectile>();
    HapticManager::CallHaptic(HapticTypes::LightImpact);
    // The used flag makes a projectile cost one hit point however many colliders it touches. The
    // haptic above comes before this check, so a spent projectile still triggers it.
    if (!projectile || projectile->used) return;
    HP -= 1;
    projectile->used = true;
    // A projectile already hanging in this enemy's head is the head's hit: its pop and sound
    // follow this frame, so the body hit is not heard or flashed as well.
    const HeadshotDetector* head = projectile->GetComponentInParent<HeadshotDetector>();
    const bool inOwnHead = head && head->thisEnemy.get() == this;
    if (!inOwnHead) HitFeedback::FlashLimb(this, other->transform()->position());
    // With HP 3, the first two hits leave 2 and 1 and show the hit particle; the third leaves 0
    // and kills. With headshot set, the first counted hit kills.
    if (HP > 0 && !headshot) {
        if (!inOwnHead) GameSounds::Play(GameSounds::Hit);
        projectile->InstantiateHitParticle();
    } else {
        projectile->InstantiateDeathParticle();
        Death();
    }
}

void Enemy::Death() {
    GameSounds::Play(GameSounds::Kill);
    HitFeedback::KillShake();
    SendFlying(true);
    // Reported last, so the level finds this enemy already marked as defeated.
    if (Level* level = Level::Instance.get()) level->OnEnemyDeath(this);
}

void Enemy::SendFlying(bool slomo) {
    // Bodies are released and pushed only the first time. A repeated call still runs the slow
    // motion, the desaturation and the camera removal below.
    if (!defeated) {
        SetEnabledIf(controller, false);
        SetEnabledIf(animator, false);
        if (Rigidbody* main = rb.get()) {
            SetBody(main, true, false);
            main->SetVelocity(Vector3::zero());
        }
        Transform* self = transform();
        const Vector3 up = Vector3::up();
        const Vector3 forward = self->forward();
        const Vector3 right = self->right();
        // With propulsionForce 15, indices 0 to 6 get an impulse of 27 to 37.5 and the rest get
        // 15. Skipped entries still use up their index. A body carrying a HeadshotDetector is left
        // in the state it was in.
        for (size_t i = 0; i < rigidbodies.size(); ++i) {
            Rigidbody* body = rigidbodies[i].get();
            if (!body || body->GetComponent<HeadshotDetector>()) continue;
            SetBody(body, true, false);
            // Up and backwards, away from the thrower, tumbling about the enemy's right axis.
            const Vector3 push = i < kHardThrown ? (up - 2.0f * forward).normalized() *
                                                       propulsionForce * Random::Range(1.8f, 2.5f)
                                                 : (up - forward).normalized() * propulsionForce;
            body->AddForce(push, ForceMode::Impulse);
            body->AddTorque(right * torqueForce, ForceMode::VelocityChange);
        }
    }
    if (slomo) SlowMotion();
    defeated = true;
    Desaturation();
    // The camera's target is the enemy's parent, not its own transform.
    if (ShootGameCam* cam = ShootGameCam::instance.get()) cam->RemoveTarget(transform()->parent());
}

void Enemy::SlowMotion() {
    Sequence& seq = SlowMotionSequence();
    // Ending the running sequence first keeps two kills from writing the time scale against each
    // other.
    seq.Kill();
    auto getScale = [] { return Time::timeScale(); };
    auto setScale = [](float s) { Time::SetTimeScale(s); };
    seq = Tweens::Sequence();
    // With slowMoTime 0.3, the scale falls to 0.3 over 0.15 s, holds for 0.15 s and returns to 1
    // over 0.075 s, 0.375 s in all. At the bottom the physics step is 0.006, which keeps the
    // number of steps per real second unchanged. Unscaled updates keep the sequence from slowing
    // itself down.
    seq.Append(Tweens::To(getScale, setScale, 0.3f, slowMoTime * 0.5f))
        .AppendInterval(slowMoTime * 0.5f)
        .Append(Tweens::To(getScale, setScale, 1.0f, slowMoTime * 0.25f))
        .OnUpdate([] { Time::SetFixedDeltaTime(kPhysicsStep * Time::timeScale()); })
        .SetUpdate(UpdateType::Unscaled);
}

void Enemy::Desaturation() {
    for (auto& hsv : allHsvControllers)
        if (hsv) hsv->ChangeColor(tempMats);
}

// Controller and animator are switched opposite to the bodies, so that animation and physics do
// not both drive the skeleton.
void Enemy::DeactivateRB(bool on) {
    SetEnabledIf(controller, !on);
    SetEnabledIf(animator, !on);
    if (Rigidbody* main = rb.get()) SetBody(main, on, !on);
    for (auto& body : rigidbodies)
        if (body) SetBody(body, on, !on);
    if (Rigidbody* main = rb.get()) main->SetVelocity(Vector3::zero());
}

// Unlike SendFlying, this leaves defeated unset, so the enemy can still be hit while down. The
// push follows the world's forward axis, not the enemy's facing.
void Enemy::takeForce() {
    if (defeated) return;
    if (Rigidbody* main = rb.get()) {
        SetBody(main, false, true);
        main->SetVelocity(Vector3::zero());
    }
    SetEnabledIf(controller, false);
    SetEnabledIf(animator, false);
    const Vector3 up = Vector3::up();
    const Vector3 worldForward = Vector3::forward();
    const Vector3 right = transform()->right();
    for (size_t i = 0; i < rigidbodies.size(); ++i) {
        Rigidbody* body = rigidbodies[i].get();
        if (!body) continue;
        SetBody(body, true, false);
        // With propulsionForce 15, indices 1 to 6 get 9 to 12.5; index 0 and those from 7 on get
        // 5.
        const Vector3 push = (i >= 1 && i < kHardThrown)
                                 ? (2.0f * worldForward + up).normalized() *
                                       (propulsionForce / 3.0f) * Random::Range(1.8f, 2.5f)
                                 : (worldForward + up).normalized() * (propulsionForce / 3.0f);
        body->AddForce(push, ForceMode::Impulse);
        body->AddTorque(right * torqueForce, ForceMode::VelocityChange);
    }
    StartCoroutine(RecoverAfterKnockDown());
}

Coroutine Enemy::RecoverAfterKnockDown() {
    co_await WaitForSecondsRealtime(3.0f);
    // The bodies become kinematic before the animator comes back, so physics no longer pulls at
    // the bones it poses.
    for (auto& body : rigidbodies)
        if (body) SetBody(body, false, true);
    SetEnabledIf(controller, true);
    // Speed stays 0 through the second wait, so the enemy gets up on the spot although its
    // controller is on.
    SetCurrentSpeed(0.0f);
    SetEnabledIf(animator, true);
    if (rb) rb->SetVelocity(Vector3::zero());
    if (animator) animator->SetTrigger("Getup");
    co_await WaitForSecondsRealtime(3.0f);
    SetCurrentSpeed(walkSpeed);
}

// The listed bodies end up non-kinematic and under gravity, with their motion cleared, so they sag
// from rest rather than being thrown. The controller and the defeated flag are left alone.
void Enemy::kinematicAll() {
    SetEnabledIf(animator, false);
    if (Rigidbody* main = rb.get()) {
        SetBody(main, false, true);
        main->SetVelocity(Vector3::zero());
        main->SetAngularVelocity(Vector3::zero());
    }
    for (auto& body : rigidbodies) {
        if (!body) continue;
        SetBody(body, true, false);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

void Enemy::Attack() {
    if (currentSpeed != 0.0f) SetCurrentSpeed(0.0f);
    elapsedTime += Time::deltaTime();
    ShooterPlayer* player = ThrowerOf(target.get());
    // The timer starts over once it reaches timeBetweenAttacks; with a defeated thrower it keeps
    // growing instead.
    if (elapsedTime >= timeBetweenAttacks && !(player && player->isDefeated)) elapsedTime = 0.0f;
}
