// The thrower: a release while it can shoot plays the gesture and, 0.2 s of real time later,
// launches a projectile under the game container toward what the release's ray hits at the
// launch; the held model pops out and back; the defeat drops the camera to the ground.
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/tween/Tweens.h"
#include "gameplay/ShootGameCam.h"
#include "gameplay/TRW_Projectile.h"
#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

class ThrowerTest : public ShooterFixture {
protected:
    void SetUp() override {
        LevelSpec spec;
        spec.zones.push_back({{{-3, 0, 60}, {3, 0, 60}}, {}, false});
        spec.walkSpeed = 0.5f;  // far and slow: nobody reaches the thrower here
        Boot(spec);
    }
    // The game started and the camera settled on the zone.
    void Play() {
        StartGame();
        world.StepSeconds(1.0);
        ASSERT_TRUE(thrower().canShoot);
    }
    GameObject* Wall(float z) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 2, z});
        wall->AddComponent<BoxCollider>()->SetSize({40, 30, 1});
        return wall;
    }
    Ray RayAt(Vector2 normalised) {
        Camera& cam = camera();
        return cam.ScreenPointToRay({normalised.x * static_cast<float>(cam.pixelWidth()),
                                     normalised.y * static_cast<float>(cam.pixelHeight()), 0});
    }
    // Where the ray meets the plane z = planeZ.
    static Vector3 OnPlaneZ(const Ray& r, float planeZ) {
        return r.GetPoint((planeZ - r.origin.z) / r.direction.z);
    }
};

TEST_F(ThrowerTest, ReleaseBeforeTheStartDelayThrowsNothing) {
    StartGame();
    world.Step();
    Tap({0.5f, 0.5f});
    EXPECT_FALSE(thrower().handAnimator->GetBool("Throw"));
    world.StepSeconds(0.5);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_TRUE(thrower().canShoot);  // 0.2 s after the start
}

TEST_F(ThrowerTest, ReleaseLaunchesTowardThePointUnderTheFinger) {
    Wall(15.0f);
    Play();
    const Vector2 p{0.4f, 0.55f};
    Vector3 expected = OnPlaneZ(RayAt(p), 14.5f);
    Tap(p);
    EXPECT_TRUE(thrower().handAnimator->GetBool("Throw"));
    world.StepSeconds(0.15);
    EXPECT_TRUE(Projectiles().empty());
    world.StepSeconds(0.1);
    std::vector<SimpleProjectile*> thrown = Projectiles();
    ASSERT_EQ(thrown.size(), 1u);
    SimpleProjectile* projectile = thrown[0];
    EXPECT_TRUE(projectile->goProj);
    EXPECT_LT(Vector3::Distance(projectile->target, expected), 1e-3f);
    Vector3 spawn = thrower().projectileInstantiationTarget->position();
    EXPECT_LT(Vector3::Distance(projectile->startPosition, spawn), 1e-3f);
    float before = Vector3::Distance(projectile->transform()->position(), expected);
    world.StepSeconds(0.3);
    EXPECT_LT(Vector3::Distance(projectile->transform()->position(), expected), before - 1.0f);
    ASSERT_TRUE(StepUntil([&] { return projectile->isFixed; }, 3.0));
    EXPECT_LT(Vector3::Distance(projectile->rootProjectile->position(), expected), 0.5f);
}

TEST_F(ThrowerTest, LaunchDelayRunsOnRealTimeAndTheGestureOnGameTime) {
    Play();
    Tap({0.5f, 0.6f});
    Time::SetTimeScale(0.2f);
    world.StepSeconds(0.25);
    EXPECT_EQ(Projectiles().size(), 1u);
    EXPECT_TRUE(thrower().handAnimator->GetBool("Throw"));  // 0.05 s of game time so far
    world.StepSeconds(1.0);
    EXPECT_FALSE(thrower().handAnimator->GetBool("Throw"));
}

// The ray is built at the release, from the camera as it was then; what it hits is decided at
// the launch.
TEST_F(ThrowerTest, RayIsTakenAtTheReleaseAndCastAtTheLaunch) {
    struct Case {
        const char* name;
        bool wallDuringDelay;
    };
    for (const Case& c : {Case{"sky", false}, Case{"wall put in the way", true}}) {
        SCOPED_TRACE(c.name);
        for (SimpleProjectile* old : Projectiles()) DestroyImmediate(old->gameObject());
        Play();
        const Vector2 p{0.5f, 0.9f};  // above the horizon: nothing there at the release
        Ray ray = RayAt(p);
        Tap(p);
        // The camera turns away before the launch: the ray stays the release's.
        Camera::main()->GetComponent<CameraBrain>()->SetEnabled(false);
        Camera::main()->transform()->Rotate({0, 30, 0});
        GameObject* wall = c.wallDuringDelay ? Wall(25.0f) : nullptr;
        world.StepSeconds(0.25);
        std::vector<SimpleProjectile*> thrown = Projectiles();
        ASSERT_EQ(thrown.size(), 1u);
        Vector3 expected = wall ? OnPlaneZ(ray, 24.5f) : ray.GetPoint(1000.0f);
        EXPECT_LT(Vector3::Distance(thrown[0]->target, expected), 1e-2f);
        if (wall) DestroyImmediate(wall);
        Camera::main()->GetComponent<CameraBrain>()->SetEnabled(true);
    }
}

TEST_F(ThrowerTest, RapidReleasesEachThrowAndRestartThePopIn) {
    Play();
    TRW_Projectile* held = thrower().fake.get();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->enabled());
    EXPECT_EQ(held->transform()->parent(), thrower().fakeProjectileOnHand.get());
    EXPECT_LT(Vector3::Distance(held->transform()->localScale(), Vector3::one() * 0.19f), 1e-5f);
    EXPECT_LT(Vector3::Distance(held->transform()->position(), thrower().fakeDildoRot->position()),
              1e-4f);

    for (float x : {0.3f, 0.5f, 0.7f}) Tap({x, 0.6f});
    world.StepSeconds(0.21);
    EXPECT_EQ(Projectiles().size(), 3u);
    // The last launch has just emptied the hand; the pop-in brings the model back.
    Transform* holder = thrower().fakeProjectileOnHand.get();
    EXPECT_LT(holder->localScale().magnitude(), 0.5f);
    world.StepSeconds(0.8);
    EXPECT_LT(Vector3::Distance(holder->localScale(), thrower().startScaleFakeProjectile), 1e-3f);
}

TEST_F(ThrowerTest, FallGroundDropsTheCameraAndStopsThrowing) {
    Play();
    Transform* cam = camera().transform();
    Vector3 p0 = cam->position();
    Quaternion q0 = cam->rotation();
    thrower().FallGround();
    EXPECT_TRUE(thrower().isDefeated);
    EXPECT_FALSE(Camera::main()->GetComponent<CameraBrain>()->enabled());
    EXPECT_FALSE(ShootGameCam::instance->playerCam->enabled());
    world.StepSeconds(4.5);
    Vector3 p = cam->position();
    EXPECT_NEAR(p.y, p0.y - 1.4f, 0.05f);
    EXPECT_NEAR(p.x, p0.x - 1.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(q0, cam->rotation()),
                Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(-10, 15, 75)), 1.0f);

    thrower().Defeated();  // a second defeat changes nothing
    Tap({0.5f, 0.6f});
    world.StepSeconds(0.3);
    EXPECT_TRUE(Projectiles().empty());
}

TEST_F(ThrowerTest, BodyYawsWithTheCameraAndNeverPitches) {
    Play();
    Camera::main()->GetComponent<CameraBrain>()->SetEnabled(false);
    camera().transform()->SetRotation(Quaternion::Euler(35, 40, 0));
    world.Step();
    Vector3 f = thrower().transform()->forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), f, Vector3::up()), 40.0f, 0.1f);
}

}  // namespace
}  // namespace ShooterTest
