// What a hit shows besides the projectile: the struck limb flashes and is given back its own
// look, a head hit pops, a kill shakes the camera and leaves it where it was, and "Reduce
// motion" turns the flashes and the shake off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/CameraShake.h"
#include "gameplay/HitFeedback.h"
#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {
namespace {

bool Flashing(const Renderer* r) {
    MaterialPropertyBlock block;
    r->GetPropertyBlock(block);
    return block.GetColor("_EmissionColor", Color(0, 0, 0, 1)).r > 0.2f;
}

std::vector<MeshRenderer*> FlashingParts(Enemy* e) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : e->GetComponentsInChildren<MeshRenderer>())
        if (Flashing(r)) out.push_back(r);
    return out;
}

class HitFeedbackTest : public EnemyFixture {
protected:
    // A projectile moved to `at` on the enemy, counted by its hit volume.
    void HitAt(const Vector3& at) {
        SimpleProjectile* p = InertProjectile({0, 5, 0});
        world.Step();
        MoveTo(p, at);
    }
    Camera* MainCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 1.6f, 0});
        return go->AddComponent<Camera>();
    }
};

// Each counted hit flashes the part nearest where the projectile came in, only that part,
// for a moment; then the part's overrides are what they were (a tint set before stays).
TEST_F(HitFeedbackTest, ACountedHitFlashesTheLimbStruckAndGivesItBack) {
    struct Case {
        const char* where;
        Vector3 at;
    };
    const Case cases[] = {{"chest", {0, 1.3f, 7.8f}}, {"shin", {0.1f, 0.35f, 7.8f}}};
    std::vector<MeshRenderer*> struck;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Enemy* enemy = SpawnEnemy({0, 0, 8});
        world.Step();
        MeshRenderer* nearest = nullptr;
        float best = 1e9f;
        for (MeshRenderer* r : enemy->GetComponentsInChildren<MeshRenderer>()) {
            const float d = (r->bounds().center - c.at).sqrMagnitude();
            if (d < best) best = d, nearest = r;
        }
        MaterialPropertyBlock tint;
        tint.SetColor("_BaseColor", Color(0.2f, 0.4f, 0.9f, 1));
        nearest->SetPropertyBlock(tint);

        HitAt(c.at);
        ASSERT_EQ(enemy->HP, 2);
        EXPECT_EQ(FlashingParts(enemy), std::vector<MeshRenderer*>{nearest});
        struck.push_back(nearest);
        world.StepSeconds(HitFeedback::kFlashSeconds + 0.05);
        EXPECT_TRUE(FlashingParts(enemy).empty());
        MaterialPropertyBlock after;
        nearest->GetPropertyBlock(after);
        EXPECT_EQ(after.GetColor("_BaseColor"), Color(0.2f, 0.4f, 0.9f, 1));
        EXPECT_FALSE(after.HasProperty("_EmissionColor"));
        Destroy(enemy->transform()->parent()->gameObject());
        world.Step();
    }
    EXPECT_NE(struck[0], struck[1]);
}

// A kill shakes the camera across its view, never further than the shake's amplitude, and
// hands it back exactly where it was; a head hit pops at the head.
TEST_F(HitFeedbackTest, AKillShakesTheCameraAndAHeadHitPops) {
    Camera* cam = MainCamera();
    const Vector3 rest = cam->transform()->position();
    Enemy* enemy = SpawnEnemy({0, 0, 8});
    world.Step();
    HeadshotDetector* head = Head(enemy);
    SimpleProjectile* p = InertProjectile({0, 5, 0});
    world.Step();
    head->DamageHead(p);
    ASSERT_TRUE(enemy->defeated);
    bool popped = false;
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
        popped =
            popped || (ps->gameObject()->name == std::string(ProjectilePrefabs::kHeadPop) &&
                       Vector3::Distance(ps->transform()->position(),
                                         head->transform()->TransformPoint({0, 0.12f, 0})) < 0.05f);
    EXPECT_TRUE(popped);

    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        world.Step();
        largest = std::max(largest, Vector3::Distance(cam->transform()->position(), rest));
    }
    EXPECT_GT(largest, 0.01f);
    EXPECT_LE(largest, HitFeedback::kKillShakeAmplitude + 1e-4f);
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), rest), 1e-5f);
}

// With the camera re-placed every frame (as the rig does), the shake rides on top of the
// rig's pose and leaves nothing behind.
class Rig : public Behaviour {
public:
    Vector3 at;
    void LateUpdate() override { transform()->SetPosition(at); }
};

TEST_F(HitFeedbackTest, TheShakeRidesOnTheRigsPoseAndEndsOnIt) {
    Camera* cam = MainCamera();
    Rig* rig = cam->gameObject()->AddComponent<Rig>();  // before the shake: it runs first
    rig->at = {0, 1.6f, 0};
    world.Step();
    CameraShake::Kick(cam, 0.3f, 0.05f);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        rig->at += Vector3(0, 0, 0.1f);  // the rig travels
        world.Step();
        largest = std::max(largest, Vector3::Distance(cam->transform()->position(), rig->at));
    }
    EXPECT_GT(largest, 0.005f);
    EXPECT_LE(largest, 0.05f + 1e-4f);
    EXPECT_LT(Vector3::Distance(cam->transform()->position(), rig->at), 1e-5f);
}

TEST_F(HitFeedbackTest, ReduceMotionTurnsFlashesAndTheShakeOff) {
    Brisk::SaveManager::saveContainer().settings.isReduceMotionOn = true;
    Camera* cam = MainCamera();
    const Vector3 rest = cam->transform()->position();
    Enemy* enemy = SpawnEnemy({0, 0, 8});
    world.Step();
    HitAt({0, 1.3f, 7.8f});
    EXPECT_EQ(enemy->HP, 2);
    EXPECT_TRUE(FlashingParts(enemy).empty());
    enemy->Death();
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        EXPECT_EQ(cam->transform()->position(), rest);
    }
}

}  // namespace
}  // namespace GameplayTest
