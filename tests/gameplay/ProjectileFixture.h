#pragma once
// A headless world on the 1/60 s clock with the gameplay prefabs registered, haptics recorded,
// a seeded Random and helpers to lay ground and walls and to throw projectiles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/tween/Tweens.h"
#include "framework/SaveManager.h"
#include "gameplay/SimpleProjectile.h"
#include "gameplay/TRW_Projectile.h"
#include "gameplay/prefabs/EnemyPrefab.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"

namespace GameplayTest {

using namespace Engine;

class ProjectileFixture : public ::testing::Test {
protected:
    ProjectileFixture() {
        Random::InitState(1234);
        Haptics::SetClient(nullptr);
        Brisk::SaveManager::NewContainer();
        ProjectilePrefabs::Register();
        EnemyPrefab::Register();
    }
    ~ProjectileFixture() override { Brisk::SaveManager::NewContainer(); }

    // Floor whose top is at `top`, tagged "Ground" on the default layer.
    GameObject* Ground(float top = 0.0f) {
        GameObject* g = Box("Ground", {0, top - 0.5f, 0}, {80, 1, 80});
        g->SetTag("Ground");
        return g;
    }
    GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size,
                    int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(centre);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Creates the thrown projectile at `from` and sends it at `to`, as the thrower does.
    SimpleProjectile* Throw(const Vector3& from, const Vector3& to) {
        GameObject* go = Instantiate(Prefab::Find(std::string(ProjectilePrefabs::kThrown)), from,
                                     Quaternion::Euler(90, 0, 0));
        auto* p = go->GetComponent<SimpleProjectile>();
        p->target = to;
        p->goProj = true;
        return p;
    }
    // Steps frames until `done` holds, for at most `seconds` of clock time.
    template <class F>
    bool StepUntil(F&& done, double seconds) {
        const int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    static int HapticCount(HapticKind kind) {
        int n = 0;
        for (auto& p : HapticsRecorder::current()->played()) n += p.kind == kind;
        return n;
    }
    // Children of `t` whose object has that name.
    static int ChildrenNamed(const Transform* t, const std::string& name) {
        int n = 0;
        for (Transform* c : t->children()) n += c->gameObject()->name == name;
        return n;
    }

    World world;
    LogCapture log;  // the haptics recorder logs every haptic
};

}  // namespace GameplayTest
