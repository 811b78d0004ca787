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

void Level::OnEnemyDeath() { OnEnemyDeath(nullptr); }

void Level::OnEnemyDeath(Enemy* enemy) {
    if (enemy) {
        for (const auto& seen : reportedDeaths_)
            if (seen.get() == enemy) return;
        reportedDeaths_.emplace_back(enemy);
    }
    // Looked up before the pruning, which may take the enemy off the current zone's list.
    const int home = ZoneOf(enemy);
    CheckListEnemiesDefeated();
    PlatformZone* zone = CurrentZone();
    // An enemy of another zone (killed ahead, or during the pause after a zone is cleared)
    // must neither clear this zone early nor be waited for when its own zone comes.
    const bool counts = zone && (home < 0 || home == currentPlatformID) && zone->nbrEnemies > 0.0f;
    if (counts) zone->nbrEnemies -= 1;
    defeated += 1;
    if (counts && zone->nbrEnemies == 0) ZoneCleared();
}

int Level::ZoneOf(const Enemy* enemy) const {
    if (!enemy) return -1;
    for (std::size_t z = 0; z < PlatformZones.size(); ++z)
        for (const auto& ref : PlatformZones[z].enemies)
            if (ref.get() == enemy) return static_cast<int>(z);
    return -1;
}

void Level::ZoneCleared() {
    if (lastClearedZone_ >= currentPlatformID) return;
    lastClearedZone_ = currentPlatformID;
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
    // Enemies of the zone that fell before it came up were counted then, against it.
    int waiting = 0;
    for (const auto& ref : zone.enemies)
        if (const Enemy* e = ref.get(); e && !e->defeated) ++waiting;
    zone.nbrEnemies = static_cast<float>(waiting);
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
    // Every enemy of the zone fell before the thrower got there: it is cleared on arrival. (A
    // zone authored with no enemy at all stays, as before.)
    if (zone && !zone->endZone && !zone->enemies.empty() && zone->nbrEnemies == 0) ZoneCleared();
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
