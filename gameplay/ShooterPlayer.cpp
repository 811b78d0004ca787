/*
 * Turns touch releases into throws and animates the thrower's hand, the held model and the fall
 * after a defeat. A release plays the sound and the gesture, fixes the aim ray and starts a
 * coroutine; when its delay is over, Launch creates the projectile and gives it a target. The
 * canShoot flag gates releases: it is raised shortly after the game starts and can be changed
 * through CanShoot. Defeated and FinalProjectile end input by dropping the touch subscriptions,
 * and FallGround adds the camera's tumble to a defeat.
 */
#include "gameplay/ShooterPlayer.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "gameplay/GameSounds.h"
#include "gameplay/Level.h"
#include "gameplay/MissedThrow.h"
#include "gameplay/ShootGameCam.h"
#include "gameplay/SimpleProjectile.h"
#include "gameplay/TRW_Projectile.h"

using Engine::Vector3;

namespace {
// Scale of the held model inside its holder.
constexpr float kHeldModelScale = 0.19f;
// Delay between the game start and the first possible throw, game seconds.
constexpr float kStartDelay = 0.2f;
// Delay between a release and the launch, real seconds (a kill's slow motion does not
// stretch it).
constexpr float kLaunchDelay = 0.2f;
// How long "Throw" stays on, game seconds.
constexpr float kThrowFlagSeconds = 0.2f;
// Length of each of the three gesture poses.
constexpr float kGesturePoseSeconds = 0.1f;
// Spread of a throw's start rotation, degrees either way.
constexpr float kLaunchSpread = 2.5f;

const Vector3 kGesturePose1{-22.0f, -105.0f, 85.0f};
const Vector3 kGesturePose2{21.6f, -74.543f, -93.0f};
const Vector3 kGesturePose3{-26.0f, -78.0f, 30.0f};
const Vector3 kRestPose{-26.0f, -81.0f, 30.0f};

// A single-axis tween of a world position, relative to where it is when it starts, so two
// of them on different axes compose.
Engine::Tween MoveAxisBy(Engine::Transform* t, int axis, float by, float seconds) {
    // The getter and the setter both check the reference, because the transform may be destroyed
    // while the tween runs.
    Engine::Ref<Engine::Transform> ref(t);
    return Engine::Tweens::To([ref, axis] { return ref ? ref->position()[axis] : 0.0f; },
                              [ref, axis](float v) {
                                  if (!ref) return;
                                  // The position is read afresh and only one component replaced,
                                  // so the progress of a tween on another axis is kept.
                                  Vector3 p = ref->position();
                                  p[axis] = v;
                                  ref->SetPosition(p);
                              },
                              by, seconds)
        .SetRelative()
        .SetTarget(t);
}
}  // namespace

void ShooterPlayer::Awake() {
    Instance = this;
    SubscribeTouches();
    // Taken before any tween shrinks the holder; Launch and GoToRest grow it back to this size.
    if (fakeProjectileOnHand) startScaleFakeProjectile = fakeProjectileOnHand->localScale();
}

void ShooterPlayer::Start() {
    Camera = Engine::Camera::main();
    if (ShootGameCam* cam = ShootGameCam::instance.get()) cam->AssignFollowTarget(transform());
    handAnimator = GetComponentInChildren<Engine::Animator>();

    Level* level = Level::Instance.get();
    // The model in the hand comes from projectileOnLevel and is only shown; the thrown object is
    // made from projectileOnLevel2 in Launch.
    if (level && level->projectileOnLevel && fakeProjectileOnHand) {
        Engine::GameObject* model =
            Engine::Instantiate(level->projectileOnLevel, fakeProjectileOnHand.get());
        Engine::Transform* t = model->transform();
        if (fakeDildoRot) {
            t->SetLocalPosition(fakeDildoRot->localPosition());
            t->SetLocalEulerAngles(fakeDildoRot->eulerAngles());
        }
        // This is a local scale under the holder, so the model disappears when Launch sets the
        // holder's scale to zero and grows back with it.
        t->SetLocalScale(Vector3::one() * kHeldModelScale);
        if (auto* held = model->GetComponentInChildren<TRW_Projectile>(true)) {
            held->SetOnPlayerHand();
            fake = held;
        }
    }
    Brisk::GameManager::OnGameStart.Add(this, &ShooterPlayer::OnGameStart);
}

void ShooterPlayer::Update() {
    // Pins the held model to the world pose of fakeDildoRot every frame, whatever its parent does;
    // its scale still comes from the holder.
    if (TRW_Projectile* held = fake.get(); held && fakeDildoRot) {
        held->transform()->SetRotation(fakeDildoRot->rotation());
        held->transform()->SetPosition(fakeDildoRot->position());
    }
    if (Engine::Camera* cam = Camera.get()) {
        Vector3 f = cam->transform()->forward();
        // Dropping the height keeps the thrower upright: a forward of (0.6, -0.8, 0) becomes (0.6,
        // 0, 0). LookAt takes a point, hence the own position added below.
        Vector3 flat{f.x, 0.0f, f.z};
        // A camera looking straight up or down gives no heading; keep the last one.
        if (flat.sqrMagnitude() > 1e-8f) transform()->LookAt(transform()->position() + flat);
    }
}

void ShooterPlayer::OnDestroy() {
    UnsubscribeTouches();
    Brisk::GameManager::OnGameStart.Remove(this, &ShooterPlayer::OnGameStart);
}

// The three pairs here must match those in UnsubscribeTouches, or a handler would stay registered
// after the object is destroyed.
void ShooterPlayer::SubscribeTouches() {
    Brisk::Controller::OnTouchEnter.Add(this, &ShooterPlayer::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Add(this, &ShooterPlayer::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Add(this, &ShooterPlayer::Controller_OnTouchRelease);
}

void ShooterPlayer::UnsubscribeTouches() {
    Brisk::Controller::OnTouchEnter.Remove(this, &ShooterPlayer::Controller_OnTouchEnter);
    Brisk::Controller::OnTouchDrag.Remove(this, &ShooterPlayer::Controller_OnTouchDrag);
    Brisk::Controller::OnTouchRelease.Remove(this, &ShooterPlayer::Controller_OnTouchRelease);
}

void ShooterPlayer::OnGameStart() { StartCoroutine(EnableShootingAfterStart()); }

Engine::Coroutine ShooterPlayer::EnableShootingAfterStart() {
    // Game time, so slow motion stretches this wait, unlike the one before a launch.
    co_await Engine::WaitForSeconds(kStartDelay);
    canShoot = true;
}

void ShooterPlayer::Controller_OnTouchEnter(Engine::Vector2 /*position*/) {
    onThrowingAction = true;
}

void ShooterPlayer::Controller_OnTouchDrag(Engine::Vector2 /*position*/) {
    Level* level = Level::Instance.get();
    // While the level waits for the next opponent a drag does not raise the flag; without a level
    // it does.
    if (!level || !level->waitingNextOpponent) onThrowingAction = true;
}

void ShooterPlayer::Controller_OnTouchRelease(Engine::Vector2 position) {
    // Cleared before the canShoot test, so a release that throws nothing still ends the throwing
    // action.
    onThrowingAction = false;
    if (!canShoot) return;
    GameSounds::Play(GameSounds::Throw);
    ThrowAnimaton();
    ThrowingProjectile(position);
}

void ShooterPlayer::ThrowAnimaton() {
    if (Engine::Animator* animator = handAnimator.get()) animator->SetBool("Throw", true);
    if (Engine::Transform* mesh = handMesh.get()) {
        Engine::Ref<Engine::Transform> ref(mesh);
        // The poses are chained through OnComplete, 0.1 s each and 0.3 s in all. Started together,
        // they would all turn the same transform at once. Each link checks that the mesh still
        // exists.
        Engine::Tweens::LocalRotate(mesh, kGesturePose1, kGesturePoseSeconds).OnComplete([ref] {
            if (!ref) return;
            Engine::Tweens::LocalRotate(ref.get(), kGesturePose2, kGesturePoseSeconds)
                .OnComplete([ref] {
                    if (ref)
                        Engine::Tweens::LocalRotate(ref.get(), kGesturePose3, kGesturePoseSeconds);
                });
        });
    }
    StartCoroutine(ResetThrowFlag());
    // Stops a move to the rest point that GoToRest may still have running.
    if (hand) Engine::Tweens::Kill(hand.get(), false);
}

Engine::Coroutine ShooterPlayer::ResetThrowFlag() {
    co_await Engine::WaitForSeconds(kThrowFlagSeconds);
    if (Engine::Animator* animator = handAnimator.get()) animator->SetBool("Throw", false);
}

// Returns false and leaves `ray` untouched when there is no camera at all; the caller then throws
// nothing.
bool ShooterPlayer::AimRay(Engine::Vector2 point, Engine::Ray& ray) const {
    Engine::Camera* cam = Camera.get();
    if (!cam) cam = Engine::Camera::main();
    if (!cam) return false;
    // The touch point is a fraction of the screen: (0.5, 0.25) on a 1080 x 1920 camera becomes
    // pixel (540, 480).
    ray = cam->ScreenPointToRay({point.x * static_cast<float>(cam->pixelWidth()),
                                 point.y * static_cast<float>(cam->pixelHeight()), 0.0f});
    return true;
}

// `hit` may be null. A miss still yields a point, kMissDistance along the ray, so the projectile
// has somewhere to head; the flag tells the two cases apart.
Vector3 ShooterPlayer::AimTarget(const Engine::Ray& ray, bool* hit) const {
    Engine::RaycastHit found;
    const bool met = Engine::Physics::Raycast(ray.origin, ray.direction, found,
                                              Engine::Mathf::Infinity, rayLayermask);
    if (hit) *hit = met;
    return met ? found.point : ray.GetPoint(kMissDistance);
}

void ShooterPlayer::ThrowingProjectile(Engine::Vector2 point) {
    // The ray is fixed now; what it hits is decided at the launch.
    Engine::Ray ray;
    if (AimRay(point, ray)) StartCoroutine(LaunchAfterDelay(ray));
}

// The ray is taken by value, since the coroutine outlives the call that started it and a reference
// to the caller's local would dangle after the wait.
Engine::Coroutine ShooterPlayer::LaunchAfterDelay(Engine::Ray ray) {
    co_await Engine::WaitForSecondsRealtime(kLaunchDelay);
    Launch(ray);
}

void ShooterPlayer::Launch(const Engine::Ray& ray) {
    if (Engine::Transform* holder = fakeProjectileOnHand.get()) {
        // A scale tween left from an earlier throw or from GoToRest would write the same scale as
        // the new one. The held model vanishes at once and is back at full size after 0.1 + 0.4 =
        // 0.5 s.
        Engine::Tweens::Kill(holder, false);
        holder->SetLocalScale(Vector3::zero());
        Engine::Tweens::Scale(holder, startScaleFakeProjectile, 0.4f)
            .SetDelay(0.1f)
            .SetEase(Engine::Ease::OutElastic);
    }
    Level* level = Level::Instance.get();
    // Checked after the holder's tween, so the hand plays its part even when there is nothing to
    // launch.
    if (!level || !level->projectileOnLevel2 || !projectileInstantiationTarget) return;

    float a = Engine::Random::Range(-kLaunchSpread, kLaunchSpread);
    float b = Engine::Random::Range(-kLaunchSpread, kLaunchSpread);
    Engine::Transform* container = nullptr;
    if (Brisk::LevelManager* manager = Brisk::LevelManager::Instance.get())
        container = manager->gameContainer.get();
    Engine::GameObject* go =
        Engine::Instantiate(level->projectileOnLevel2, projectileInstantiationTarget->position(),
                            Engine::Quaternion::Euler(90.0f + a, 0.0f, b), container);

    bool aimed = false;
    const Vector3 target = AimTarget(ray, &aimed);
    if (auto* projectile = go->GetComponentInChildren<SimpleProjectile>(true)) {
        projectile->target = target;
        projectile->goProj = true;
        // Headed for nothing: it shrinks away once past the play area.
        if (!aimed) projectile->gameObject()->AddComponent<MissedThrow>();
    }
}

void ShooterPlayer::GoToRest() {
    if (Engine::Transform* h = hand.get()) {
        Engine::Tweens::Kill(h, false);
        if (restHandPoint)
            Engine::Tweens::LocalMove(h, restHandPoint->localPosition(), 0.15f)
                .SetEase(Engine::Ease::InOutSine);
    }
    if (Engine::Transform* holder = fakeProjectileOnHand.get())
        Engine::Tweens::Scale(holder, startScaleFakeProjectile, 0.7f)
            .SetDelay(0.3f)
            .SetEase(Engine::Ease::OutElastic);
    if (Engine::Transform* mesh = handMesh.get())
        Engine::Tweens::LocalRotate(mesh, kRestPose, 1.0f);
}

void ShooterPlayer::CanShoot(bool can) { canShoot = can; }

void ShooterPlayer::Defeated() {
    // A second call does nothing, so the touch handlers are dropped once on this path.
    if (isDefeated) return;
    UnsubscribeTouches();
    onThrowingAction = false;
    isDefeated = true;
}

// Unlike Defeated it leaves isDefeated as it is, so a later defeat is still carried out. It also
// stops tweens running on the thrower itself.
void ShooterPlayer::FinalProjectile() {
    if (isDefeated) return;
    UnsubscribeTouches();
    onThrowingAction = false;
    Engine::Tweens::Kill(transform(), false);
}

// Works after an earlier Defeated too: that call then returns at once and the camera still falls.
// ShootGameCam::OnGameReset switches the virtual camera and the brain on again.
void ShooterPlayer::FallGround() {
    Defeated();
    Engine::Camera* cam = Engine::Camera::main();
    if (ShootGameCam* shootCam = ShootGameCam::instance.get())
        if (auto* vcam = shootCam->playerCam.get()) vcam->SetEnabled(false);
    if (!cam) return;
    // An active brain would keep moving the real camera and fight the tweens below.
    if (auto* brain = cam->GetComponent<Engine::CameraBrain>()) brain->SetEnabled(false);

    Engine::Transform* t = cam->transform();
    Engine::Ref<Engine::Transform> ref(t);
    // A copy for the callback, which may run after the thrower has been destroyed.
    Engine::AnimationCurve rollCurve = deathRotationCurve;
    // The fall starts only when the 0.3 s shake is over, because its tweens are relative to where
    // the camera is when they start.
    Engine::Tweens::ShakePosition(t, 0.3f, 0.05f, 10.0f, 90.0f, true).OnComplete([ref, rollCurve] {
        Engine::Transform* camT = ref.get();
        if (!camT) return;
        // From a height of 1.7 the camera ends at 0.3 after 2 s, while the sideways move runs on
        // to 3.5 s and the roll to 4 s.
        MoveAxisBy(camT, 1, -1.4f, 2.0f).SetEase(Engine::Ease::OutBounce);
        MoveAxisBy(camT, 0, -1.0f, 3.5f).SetEase(Engine::Ease::OutBack);
        auto roll = Engine::Tweens::Rotate(camT, Vector3{-10.0f, 15.0f, 75.0f}, 4.0f).SetRelative();
        // An authored curve shapes the roll; one without keys falls back to a fixed ease.
        if (rollCurve.empty())
            roll.SetEase(Engine::Ease::OutQuad);
        else
            roll.SetEase(rollCurve);
    });
}
