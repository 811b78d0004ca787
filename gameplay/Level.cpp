#include "gameplay/Level.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/cameras/CameraTargetGroup.h"
#include "engine/tween/Tweens.h"
#include "framework/GameManager.h"
#include "framework/HUDLink.h"
#include "gameplay/Enemy.h"
#include "gameplay/ShootGameCam.h"
#include "gameplay/ShooterPlayer.h"

namespace {
// Local height of the thrower once it has arrived in a zone.
constexpr float kArrivalHeight = 0.932f;
// Samples per curved path segment, for the travel's constant speed.
constexpr int kPathSubdivisions = 10;
// Pause between a cleared zone and the travel, real seconds.
constexpr float kPauseBeforeTravel = 1.0f;
// Delay between the arrival in an end zone and the win, game seconds.
constexpr float kEndZoneDelay = 0.5f;
}  // namespace

PlatformZone* Level::CurrentZone() {
    if (currentPlatformID < 0 || currentPlatformID >= static_cast<int>(PlatformZones.size()))
        return nullptr;
    return &PlatformZones[static_cast<std::size_t>(currentPlatformID)];
}

void Level::Awake() {
    Instance = this;
    Brisk::GameManager::OnGameEnd.Add(this, &Level::GameManager_OnGameEnd);
    Brisk::GameManager::OnGameStart.Add(this, &Level::OnGameStart);
}

void Level::Start() {
    if (PlatformZone* zone = CurrentZone())
        zone->nbrEnemies = static_cast<float>(zone->enemies.size());
    else
        Engine::Debug::LogError("Level \"" + gameObject()->name + "\": no platform zone " +
                                std::to_string(currentPlatformID));
    if (ShooterPlayer* thrower = ShooterPlayer::Instance.get()) player = thrower->transform();
    GoToNext.Add(this, &Level::GoToNextZone);
    OnArrival.Add(this, &Level::OnArrivalNewPlat);
    AssignCameraToCurrentZone();
    SetProgressionVariables();
}

void Level::Update() {
    if (isCompleted) return;
    // With no enemy at all there is nothing to progress through: the bar stays empty.
    progression = enemiesCount > 0 ? defeated / enemiesCount : 0.0f;
    Brisk::HUDLink::SetProgression(progression);
}

void Level::OnDestroy() {
    Brisk::GameManager::OnGameEnd.Remove(this, &Level::GameManager_OnGameEnd);
    Brisk::GameManager::OnGameStart.Remove(this, &Level::OnGameStart);
    GoToNext.Remove(this, &Level::GoToNextZone);
    OnArrival.Remove(this, &Level::OnArrivalNewPlat);
}

void Level::OnGameStart() { StartWalkingCurrentZone(); }

void Level::GameManager_OnGameEnd(bool /*success*/) { isCompleted = true; }

void Level::ResetProgression() {
    enemiesCount = 0;
    defeated = 0;
}

void Level::SetProgressionVariables() {
    defeated = 0;
    enemiesCount = static_cast<float>(GetComponentsInChildren<Enemy>().size());
}

void Level::OnEnemyDeath() {
    CheckListEnemiesDefeated();
    PlatformZone* zone = CurrentZone();
    if (zone) zone->nbrEnemies -= 1;
    defeated += 1;
    if (!zone || zone->nbrEnemies != 0) return;
    if (currentPlatformID == static_cast<int>(PlatformZones.size()) - 1)
        WinGame();
    else
        StartCoroutine(GoToNextAfterPause());
}

void Level::CheckListEnemiesDefeated() {
    if (PlatformZone* zone = CurrentZone()) zone->PruneDefeated();
}

void Level::GoToNextZone() {
    if (ShooterPlayer* thrower = ShooterPlayer::Instance.get()) thrower->canShoot = false;
    if (currentPlatformID >= static_cast<int>(PlatformZones.size()) - 1) return;
    ++currentPlatformID;
    PlatformZone& zone = *CurrentZone();
    zone.nbrEnemies = static_cast<float>(zone.enemies.size());
    AssignCameraToCurrentZone();
    ChangeJumpPoints();
}

void Level::ChangeJumpPoints() {
    pathPos.clear();
    if (PlatformZone* zone = CurrentZone())
        for (const auto& point : zone->pointsToCome)
            if (Engine::Transform* t = point.get()) pathPos.push_back(t->position());
    goPath();
}

void Level::goPath() {
    Engine::Transform* thrower = player.get();
    if (!thrower) return;
    Engine::Tweens::Kill(thrower, false);
    Engine::Ref<Level> self(this);
    auto arrive = [self, thrower = Engine::Ref<Engine::Transform>(thrower)] {
        if (Level* level = self.get()) level->OnArrival.Raise();
        if (Engine::Transform* t = thrower.get()) {
            Engine::Vector3 p = t->localPosition();
            t->SetLocalPosition({p.x, kArrivalHeight, p.z});
        }
    };
    // A zone authored without waypoints is entered where the thrower stands, rather than
    // leaving it travelling (and unable to throw) for ever.
    if (pathPos.empty()) {
        arrive();
        return;
    }
    Engine::Tweens::Path(thrower, pathPos, speed, pathSyst)
        .SetSpeedBased()
        .SetEase(Engine::Ease::Linear)
        .SetPathResolution(kPathSubdivisions)
        .OnComplete(arrive);
}

void Level::OnArrivalNewPlat() {
    PlatformZone* zone = CurrentZone();
    if (zone && zone->endZone)
        StartCoroutine(WinAfterEndZoneDelay());
    else
        StartWalkingCurrentZone();
    if (ShooterPlayer* thrower = ShooterPlayer::Instance.get()) thrower->canShoot = true;
}

void Level::StartWalkingCurrentZone() {
    PlatformZone* zone = CurrentZone();
    if (!zone) return;
    // StartWalking may not touch the list, but a copy keeps the walk safe if it ever does.
    std::vector<Engine::Ref<Enemy>> enemies = zone->enemies;
    for (const auto& ref : enemies)
        if (Enemy* enemy = ref.get()) enemy->StartWalking();
}

void Level::AssignCameraToCurrentZone() {
    PlatformZone* zone = CurrentZone();
    ShootGameCam* cam = ShootGameCam::instance.get();
    if (!zone || !cam) return;
    Engine::Transform* target = zone->targetGroup.get();
    if (zone->endZone) {
        if (target) cam->LookEnd(target);
        return;
    }
    if (!target) return;
    if (auto* group = target->gameObject()->GetComponent<Engine::CameraTargetGroup>())
        cam->AssignGroup(group);
}

void Level::WinGame() {
    // A game already decided (a thrower knocked down while a last projectile was still in
    // flight) keeps its result: a second, contradicting end would advance the level on a loss.
    if (isCompleted) return;
    if (Brisk::GameManager* hub = Brisk::GameManager::Instance.get()) hub->EndGame(true);
}

Engine::Coroutine Level::GoToNextAfterPause() {
    co_await Engine::WaitForSecondsRealtime(kPauseBeforeTravel);
    GoToNext.Raise();
}

Engine::Coroutine Level::WinAfterEndZoneDelay() {
    co_await Engine::WaitForSeconds(kEndZoneDelay);
    WinGame();
}
