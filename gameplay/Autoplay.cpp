/*
 * Plays the game as a small state machine: game events set the phase, and each update acts on it
 * with at most one finger event. A tap spans two updates, since Tap presses and records a pending
 * lift that the next Update carries out before anything else. While waiting or ended, the phase's
 * start time paces the taps; while playing, the time of the last release paces the throws.
 * TryThrow ranks the enemies, FindAimPoint proposes a head and a body point for each, and Usable
 * accepts a point only if its pixel passes the screen, interface and ray checks.
 */
#include "gameplay/Autoplay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/characters/Humanoid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/HeadshotDetector.h"
#include "gameplay/KBZ_DestructibleModule.h"
#include "gameplay/Level.h"
#include "gameplay/ShooterPlayer.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
// Pixels kept clear of the screen's edges, so a tap never lands on the very border.
constexpr float kEdgeMargin = 8.0f;
// Where a humanoid's chest and head are above its feet when no bone can be found, units.
constexpr float kChestHeight = 1.2f;
constexpr float kHeadHeight = 1.65f;

// Centre of the collider on the bone's object, else the bone's pivot.
Vector3 PartCentre(const Engine::Transform& bone) {
    if (auto* c = bone.gameObject()->GetComponent<Engine::Collider>()) return c->worldCenter();
    return bone.position();
}
}  // namespace

// Head choices and idle games both draw from this one generator, so adding or removing a draw
// shifts the later choices of a seeded run.
void Autoplay::Awake() { rng_.InitState(seed); }

void Autoplay::OnEnable() {
    Brisk::GameManager::OnGameStart.Add(this, &Autoplay::GameManager_OnGameStart);
    Brisk::GameManager::OnGameEnd.Add(this, &Autoplay::GameManager_OnGameEnd);
    Brisk::GameManager::OnGameReset.Add(this, &Autoplay::GameManager_OnGameReset);
    // Joining a game in progress: play it rather than tap for a start.
    Brisk::Controller* controller = Brisk::Controller::Instance.get();
    // Without a controller the bot starts out waiting; the next game start event then moves it to
    // playing.
    phase_ = controller && controller->isInputEnabled ? Phase::Playing : Phase::Waiting;
    phaseSince_ = Engine::Time::unscaledTime();
}

// Mirrors OnEnable, so that a disabled bot is no longer called by the game events and enabling it
// again does not subscribe it twice.
void Autoplay::OnDisable() {
    Brisk::GameManager::OnGameStart.Remove(this, &Autoplay::GameManager_OnGameStart);
    Brisk::GameManager::OnGameEnd.Remove(this, &Autoplay::GameManager_OnGameEnd);
    Brisk::GameManager::OnGameReset.Remove(this, &Autoplay::GameManager_OnGameReset);
}

void Autoplay::GameManager_OnGameStart() {
    phase_ = Phase::Playing;
    // With idleGameChance at 0 the draw is skipped altogether, which leaves the sequence of head
    // choices unchanged. The result holds until the next game start.
    sittingOut_ = idleGameChance > 0 && rng_.value() < idleGameChance;
    phaseSince_ = Engine::Time::unscaledTime();
}

void Autoplay::GameManager_OnGameEnd(bool success) {
    phase_ = Phase::Ended;
    phaseSince_ = Engine::Time::unscaledTime();
    ++gamesPlayed;
    // The conditional picks the counter itself, not a copy, so the increment lands in wins or
    // losses.
    ++(success ? wins : losses);
    Engine::Debug::Log("Autoplay: game " + std::to_string(gamesPlayed) +
                       (success ? " won" : " lost") + " after " + std::to_string(throws) +
                       " throws in all");
}

void Autoplay::GameManager_OnGameReset(bool /*success*/) {
    phase_ = Phase::Waiting;
    phaseSince_ = Engine::Time::unscaledTime();
}

Engine::TouchScript* Autoplay::Script() {
    Engine::TouchInput* input = Engine::TouchInput::Of(Engine::World::currentOrNull());
    return input ? dynamic_cast<Engine::TouchScript*>(input->source()) : nullptr;
}

void Autoplay::Tap(Vector2 pixel) {
    Engine::TouchScript* script = Script();
    if (!script) return;
    script->Down(fingerId, pixel);
    liftPending_ = true;
    liftAt_ = pixel;
}

void Autoplay::Update() {
    Engine::TouchScript* script = Script();
    if (!script) return;
    // The lift comes first and ends the update, so a press and a lift never share one update. It
    // is sent even if the phase changed since the press, otherwise the finger would stay down.
    // Only lifts made while playing restart the throw interval.
    if (liftPending_) {
        script->Up(fingerId, liftAt_);
        liftPending_ = false;
        if (phase_ == Phase::Playing) lastRelease_ = Engine::Time::unscaledTime();
        return;
    }
    float now = Engine::Time::unscaledTime();
    Vector2 pixel;
    switch (phase_) {
        case Phase::Waiting:
            // Taps again if a tap went unnoticed, at the same pace.
            if (now - phaseSince_ >= startTapDelay && BetweenGamesTap(pixel)) {
                Tap(pixel);
                phaseSince_ = now;
            }
            break;
        case Phase::Ended:
            // phaseSince_ moves only when a tap is made. With a delay of 1.5, a game ended at 20.0
            // is tapped from 21.5 on; if no point is available then, each later update tries
            // again, and after a tap the next one waits another 1.5 s.
            if (now - phaseSince_ >= resetTapDelay && BetweenGamesTap(pixel)) {
                Tap(pixel);
                phaseSince_ = now;
            }
            break;
        case Phase::Playing:
            TryThrow();
            break;
    }
}

bool Autoplay::BetweenGamesTap(Vector2& pixel) const {
    bool anyListed = false;
    if (auto at = Engine::UI::Button::PressPointOnTop(buttonsBetweenGames, &anyListed)) {
        pixel = *at;
        return true;
    }
    // Leaving pixel unset and returning false makes Update try again on the next frame instead of
    // tapping the middle of the screen.
    if (anyListed) return false;
    pixel = {Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f};
    return true;
}

void Autoplay::TryThrow() {
    ShooterPlayer* thrower = ShooterPlayer::Instance.get();
    Level* level = Level::Instance.get();
    Brisk::Controller* controller = Brisk::Controller::Instance.get();
    if (!thrower || !level || !controller || sittingOut_) return;
    if (!thrower->canShoot || thrower->isDefeated) return;
    if (!controller->isInputEnabled || controller->isInputStarted) return;
    // lastRelease_ starts far in the past, so the first throw does not wait for the interval.
    if (Engine::Time::unscaledTime() - lastRelease_ < throwInterval) return;
    PlatformZone* zone = level->CurrentZone();
    if (!zone) return;

    std::vector<Enemy*> enemies = zone->LiveEnemies();
    Vector3 from = thrower->transform()->position();
    // Nearest first; the stable sort keeps enemies at equal distance in the zone's own order, so
    // the choice is repeatable.
    std::stable_sort(enemies.begin(), enemies.end(), [&](const Enemy* a, const Enemy* b) {
        return Vector3::Distance(a->transform()->position(), from) <
               Vector3::Distance(b->transform()->position(), from);
    });
    // Drawn once per attempt and shared by all enemies. An attempt that finds no target still uses
    // up a draw.
    bool preferHead = rng_.value() < headChance;
    // The first pass tries every enemy without cover before the second accepts props. An enemy in
    // the open 9 units away is thus chosen over one behind a prop at 5.
    for (bool throughCover : {false, true}) {
        if (throughCover && !breakCover) break;
        for (const Enemy* enemy : enemies) {
            Vector2 pixel;
            if (!FindAimPoint(*enemy, preferHead, pixel, throughCover)) continue;
            Tap(pixel);
            ++throws;
            return;
        }
    }
}

bool Autoplay::FindAimPoint(const Enemy& enemy, bool preferHead, Vector2& pixel,
                            bool throughCover) const {
    Engine::Camera* cam = Engine::Camera::main();
    if (!cam) return false;
    Vector3 feet = enemy.transform()->position();
    Vector3 head = feet + Vector3::up() * kHeadHeight;
    Vector3 body = feet + Vector3::up() * kChestHeight;
    // The fixed heights stay in force for whichever bone is not found. The headshot detector is
    // consulted only when there is no humanoid, and it replaces the head point alone.
    if (auto* humanoid = enemy.GetComponentInChildren<Engine::Humanoid>()) {
        if (Engine::Transform* b = humanoid->bone(Engine::HumanBone::Head)) head = PartCentre(*b);
        if (Engine::Transform* b = humanoid->bone(Engine::HumanBone::Spine)) body = PartCentre(*b);
    } else if (auto* detector = enemy.GetComponentInChildren<HeadshotDetector>()) {
        head = PartCentre(*detector->transform());
    }
    const Vector3 first = preferHead ? head : body;
    const Vector3 second = preferHead ? body : head;
    // The second point is tested only if the first fails.
    return Usable(*cam, enemy, first, pixel, throughCover) ||
           Usable(*cam, enemy, second, pixel, throughCover);
}

bool Autoplay::Usable(const Engine::Camera& cam, const Enemy& enemy, const Vector3& point,
                      Vector2& pixel, bool throughCover) const {
    Vector3 screen = cam.WorldToScreenPoint(point);
    // A point at or before the near plane has no meaningful pixel, even if its x and y fall within
    // the screen.
    if (screen.z <= cam.nearClipPlane) return false;
    float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
    if (screen.x < kEdgeMargin || screen.x > w - kEdgeMargin || screen.y < kEdgeMargin ||
        screen.y > h - kEdgeMargin)
        return false;
    Vector2 candidate{screen.x, screen.y};
    if (Brisk::Controller* controller = Brisk::Controller::Instance.get())
        if (controller->IsOutsideGameZone(candidate)) return false;
    // The controller leaves fingers that land on the interface to it.
    if (auto* canvases = Engine::UI::CanvasSystem::Of(Engine::World::currentOrNull()))
        if (canvases->Raycast(Engine::UI::Canvas::ScreenToCanvasPoint(candidate))) return false;
    // The first thing on the thrower's aiming layers under that pixel must be this enemy.
    // Triggers count: a projectile flying through the head's trigger hits the head even
    // though the thrower's own ray looks through it.
    std::uint32_t mask = 0xFFFFFFFFu;
    // Without a thrower the mask stays at all bits, so every layer can block the ray.
    if (ShooterPlayer* thrower = ShooterPlayer::Instance.get()) mask = thrower->rayLayermask;
    Engine::Ray ray = cam.ScreenPointToRay(screen);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ray.origin, ray.direction, hit, Engine::Mathf::Infinity, mask,
                                  Engine::QueryTriggerInteraction::Collide))
        return false;
    if (!hit.collider) return false;
    // Any collider under this enemy will do, so a ray aimed at the head that meets an arm first
    // still counts.
    if (hit.collider->GetComponentInParent<Enemy>() != &enemy) {
        // An intact prop before the enemy: the throw breaks it and the next one gets through.
        auto* prop = hit.collider->GetComponentInParent<KBZ_DestructibleModule>();
        // Both distances start at the ray's origin. With the aim point at 9, a prop hit at 6 is
        // cover, while one hit at 12 lies behind the point and is refused.
        const bool cover = throughCover && prop && !prop->destructed &&
                           hit.distance < Vector3::Distance(ray.origin, point);
        if (!cover) return false;
    }
    pixel = candidate;
    return true;
}
