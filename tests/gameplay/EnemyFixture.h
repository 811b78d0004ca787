#pragma once
// A one-zone level around the thrower at the origin: the game hub, a shooter camera whose
// target group frames the zone, the level, and enemies placed from the prefab, each under its
// own holder (the holder is the group's member). Records every game end.
#include <vector>

#include "engine/cameras/CameraTargetGroup.h"
#include "engine/physics/CharacterController.h"
#include "framework/GameManager.h"
#include "gameplay/Enemy.h"
#include "gameplay/HeadshotDetector.h"
#include "gameplay/Level.h"
#include "gameplay/ShootGameCam.h"
#include "gameplay/ShooterPlayer.h"
#include "tests/gameplay/ProjectileFixture.h"

namespace GameplayTest {

class EndRecorder : public Behaviour {
public:
    std::vector<bool> ends;
    void OnGameEnd(bool success) { ends.push_back(success); }
    void Awake() override { Brisk::GameManager::OnGameEnd.Add(this, &EndRecorder::OnGameEnd); }
    void OnDestroy() override {
        Brisk::GameManager::OnGameEnd.Remove(this, &EndRecorder::OnGameEnd);
    }
};

class EnemyFixture : public ProjectileFixture {
protected:
    EnemyFixture() {
        hub = GameObject::Create("GameManager")->AddComponent<Brisk::GameManager>();
        ends = GameObject::Create("Ends")->AddComponent<EndRecorder>();
        thrower = GameObject::Create("Thrower")->AddComponent<ShooterPlayer>();
        cam = GameObject::Create("ShootCam")->AddComponent<ShootGameCam>();
        level = GameObject::Create("Level")->AddComponent<Level>();
        group = GameObject::Create("Zone0", level->transform())->AddComponent<CameraTargetGroup>();
        level->PlatformZones.emplace_back();
        level->PlatformZones[0].targetGroup = group->transform();
        Ground();
    }

    // An enemy of zone 0 standing at `at`, facing the thrower.
    Enemy* SpawnEnemy(const Vector3& at) {
        GameObject* holder = GameObject::Create("EnemyHolder", level->transform());
        holder->transform()->SetPosition(at);
        GameObject* go =
            Instantiate(Prefab::Find(std::string(EnemyPrefab::kName)), holder->transform());
        Vector3 look = -at;
        look.y = 0;
        go->transform()->SetRotation(Quaternion::LookRotation(look));
        auto* enemy = go->GetComponent<Enemy>();
        level->PlatformZones[0].enemies.emplace_back(enemy);
        group->AddMember(holder->transform(), 1.0f, 1.0f);
        return enemy;
    }
    static HeadshotDetector* Head(Enemy* e) {
        return e->GetComponentInChildren<HeadshotDetector>();
    }
    // A projectile that does nothing by itself (its behaviour is off), for moving into
    // colliders by hand.
    SimpleProjectile* InertProjectile(const Vector3& at) {
        SimpleProjectile* p = Throw(at, at);
        p->goProj = false;
        p->SetEnabled(false);
        return p;
    }
    // Moves an inert projectile and lets one physics step see it there.
    void MoveTo(SimpleProjectile* p, const Vector3& at) {
        p->transform()->SetPosition(at);
        world.StepSeconds(0.04);
    }

    Brisk::GameManager* hub = nullptr;
    EndRecorder* ends = nullptr;
    ShooterPlayer* thrower = nullptr;
    ShootGameCam* cam = nullptr;
    Level* level = nullptr;
    CameraTargetGroup* group = nullptr;
};

}  // namespace GameplayTest
