// The shooter camera on the game's virtual camera: it follows the thrower at each start and
// reset whatever was set before, is switched off by the thrower's fall and on by the reset,
// frames the zone's group until the next aim even once the group is empty, and drops defeated
// enemies from the framing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/gameplay/LevelLoaderFixture.h"

namespace loader_test {
namespace {

constexpr float kH = LevelLoader::kThrowerHeight;

class ShootGameCamTest : public LoaderFixture {
protected:
    // One zone of three enemies that stand still.
    void BootOneZone() {
        LevelLoader::LevelData d;
        d.name = "CamLevel";
        LevelLoader::Zone z;
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            z.enemies.push_back({});
            z.enemies.back().position = {x, 0, 16};
            z.enemies.back().walkSpeed = 0.001f;
        }
        d.zones = {z};
        Prefab::Register(d.name, [d](GameObject& root) { LevelLoader::Build(d, root); });
        Boot(d.name);
    }
    ShootGameCam& cam() { return *ShootGameCam::instance.get(); }
    CameraBrain& brain() { return *camera().GetComponent<CameraBrain>(); }
    CameraTargetGroup& zoneGroup() {
        return *level().PlatformZones[0].targetGroup->GetComponent<CameraTargetGroup>();
    }
    Transform* Decoy() {
        Transform* t = GameObject::Create("Decoy")->transform();
        t->SetPosition({20, 5, -20});
        return t;
    }
};

TEST_F(ShootGameCamTest, StartAndResetFollowTheThrowerWhateverWasSetBefore) {
    BootOneZone();
    EXPECT_EQ(vcam().follow.get(), thrower().transform());

    struct Case {
        const char* event;
        void (*raise)();
    };
    const Case cases[] = {
        {"start", [] { Brisk::GameManager::Instance->StartGame(); }},
        {"reset after a loss", [] { Brisk::GameManager::Instance->ResetGame(false); }},
        {"reset after a win", [] { Brisk::GameManager::Instance->ResetGame(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        cam().AssignFollowTarget(Decoy());
        world.Step();
        c.raise();
        world.Step();
        // A reset rebuilds the level: the thrower followed is the new one.
        ASSERT_TRUE(ShooterPlayer::Instance);
        EXPECT_EQ(vcam().follow.get(), thrower().transform());
    }
}

TEST_F(ShootGameCamTest, FallSwitchesTheRigOffAndTheResetSwitchesItBackOn) {
    BootOneZone();
    world.StepSeconds(1.0);
    const Vector3 eye =
        thrower().transform()->position() + Vector3(0, EnvironmentPrefabs::kEyeHeight, 0);
    EXPECT_LT((camera().transform()->position() - eye).magnitude(), 1e-3f);

    thrower().FallGround();
    EXPECT_FALSE(vcam().enabled());
    EXPECT_FALSE(brain().enabled());
    world.StepSeconds(3.0);
    // Tweened down freely; nothing pulls it back to the eye.
    EXPECT_LT(camera().transform()->position().y, eye.y - 1.0f);

    Brisk::GameManager::Instance->ResetGame(false);
    EXPECT_TRUE(vcam().enabled());
    EXPECT_TRUE(brain().enabled());
    world.Step();
    // Straight back at the new thrower's eye, without easing up from the ground.
    const Vector3 newEye =
        thrower().transform()->position() + Vector3(0, EnvironmentPrefabs::kEyeHeight, 0);
    EXPECT_LT((camera().transform()->position() - newEye).magnitude(), 1e-3f);
}

TEST_F(ShootGameCamTest, TheEmptiedGroupStaysTheAimUntilTheNextOne) {
    BootOneZone();
    CameraTargetGroup& group = zoneGroup();
    EXPECT_EQ(cam().targetGroup.get(), &group);
    EXPECT_EQ(vcam().lookAt.get(), group.transform());
    world.StepSeconds(1.0);
    const Quaternion aimed = camera().transform()->rotation();

    for (Enemy* e : level().PlatformZones[0].LiveEnemies()) e->Death();
    world.StepSeconds(2.0);
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(vcam().lookAt.get(), group.transform());
    // Still looking where the enemies stood (they stood in a row about the centre).
    EXPECT_LT(Quaternion::Angle(aimed, camera().transform()->rotation()), 2.0f);

    Transform* end = Decoy();
    cam().LookEnd(end);
    EXPECT_EQ(vcam().lookAt.get(), end);
    EXPECT_EQ(cam().targetGroup.get(), &group);  // removals still go to the zone's group
    cam().LookAt(group.transform());
    EXPECT_EQ(vcam().lookAt.get(), group.transform());
}

TEST_F(ShootGameCamTest, ADefeatedEnemyLeavesTheFramingWithoutAJump) {
    BootOneZone();
    world.StepSeconds(1.5);
    CameraTargetGroup& group = zoneGroup();
    Enemy* right = level().PlatformZones[0].enemies[2].get();
    Transform* holder = right->transform()->parent();
    const Quaternion before = camera().transform()->rotation();
    const float fovBefore = camera().fieldOfView;

    // A transform that is no member changes nothing.
    cam().RemoveTarget(Decoy());
    EXPECT_EQ(group.targets().size(), 3u);

    right->Death();  // removes its parent object, the holder the level put it in
    float largestTurn = 0;
    Quaternion last = before;
    for (int i = 0; i < 150; ++i) {
        world.Step();
        largestTurn =
            std::max(largestTurn, Quaternion::Angle(last, camera().transform()->rotation()));
        last = camera().transform()->rotation();
    }
    EXPECT_EQ(group.FindMember(holder), -1);
    EXPECT_EQ(group.targets().size(), 2u);
    const float totalTurn = Quaternion::Angle(before, camera().transform()->rotation());
    EXPECT_GT(totalTurn, 1.0f);                  // re-aimed at the two left...
    EXPECT_LT(largestTurn, totalTurn * 0.15f);   // ...gradually
    EXPECT_LT(camera().fieldOfView, fovBefore);  // and closed in on them
}

}  // namespace
}  // namespace loader_test
