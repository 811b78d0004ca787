// The thrown projectile: its arc and its pace (scaled time), sticking onto the ground and into
// objects, the +Z-only forward probe, the layer mask, and the joint relax delays (real time).
#include <gtest/gtest.h>

#include <ostream>

#include "engine/render/TrailRenderer.h"
#include "tests/gameplay/ProjectileFixture.h"

namespace GameplayTest {
namespace {

using ProjectileTest = ProjectileFixture;

float MassScaleOfFirstJoint(const SimpleProjectile* p) {
    return p->joints.empty() ? -1.0f : p->joints.front()->massScale();
}

TEST_F(ProjectileTest, FliesAnArcToItsTargetAndWaitsThereProbing) {
    // Nothing to hit: the flight ends resting on the target, still looking for something.
    SimpleProjectile* p = Throw({0, 2, 0}, {0, 2, 10});
    float peak = 0;
    bool sideways = false;
    StepUntil(
        [&] {
            const Vector3 pos = p->transform()->position();
            peak = Mathf::Max(peak, pos.y);
            sideways |= Mathf::Abs(pos.x) > 1e-4f;
            return false;
        },
        1.5);
    EXPECT_NEAR(peak, 2.3f, 0.01f);  // 0.1 x the curve's peak of 3, on world Y
    EXPECT_FALSE(sideways);
    EXPECT_NEAR(Vector3::Distance(p->transform()->position(), {0, 2, 10}), 0.0f, 1e-3f);
    EXPECT_FALSE(p->isFixed);
    EXPECT_TRUE(p->enabled());
    // It faced its target on the first flight frame.
    EXPECT_NEAR(Vector3::Dot(p->transform()->forward(), Vector3::forward()), 1.0f, 1e-4f);
}

struct PaceCase {
    float timeScale;
    double seconds;
    float expectedZ;
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << "time scale " << c.timeScale; }

class ProjectilePaceTest : public ProjectileFixture,
                           public ::testing::WithParamInterface<PaceCase> {};

TEST_P(ProjectilePaceTest, ProgressFollowsScaledTime) {
    const PaceCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    SimpleProjectile* p = Throw({0, 2, 0}, {0, 2, 20});
    world.StepSeconds(c.seconds);
    EXPECT_NEAR(p->transform()->position().z, c.expectedZ, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProjectilePaceTest,
                         ::testing::Values(PaceCase{1.0f, 1.0, 10.0f}, PaceCase{0.5f, 1.0, 5.0f},
                                           PaceCase{0.2f, 1.0, 2.0f}));

class GroundLandingTest : public ProjectileFixture, public ::testing::WithParamInterface<float> {};

TEST_P(GroundLandingTest, StuckOnTheGroundRelaxesOnlyAfterRealDelays) {
    GameObject* ground = Ground();
    SimpleProjectile* p = Throw({0, 1.5f, 0}, {0, 0, 6});
    world.Step();  // first active: joints collected
    ASSERT_FALSE(p->joints.empty());
    for (auto& j : p->joints) j->SetMassScale(2.0f);
    ASSERT_TRUE(StepUntil([&] { return !p->enabled(); }, 2.0));
    Time::SetTimeScale(GetParam());  // the slow motion of a kill does not stretch the delays

    Transform* anchor = p->transform()->parent();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->parent(), ground->transform());
    EXPECT_EQ(p->rootProjectile->parent(), anchor);
    EXPECT_NEAR(p->rootProjectile->localPosition().magnitude(), 0.0f, 1e-5f);
    EXPECT_TRUE(Quaternion::Angle(anchor->rotation(), Quaternion::Euler(90, 0, 0)) < 0.01f);
    EXPECT_EQ(ChildrenNamed(p->rootProjectile, std::string(ProjectilePrefabs::kHitParticle)), 0);
    EXPECT_FALSE(p->GetComponentInChildren<TrailRenderer>(true)->enabled());
    EXPECT_EQ(HapticCount(HapticKind::Selection), 1);
    for (auto& b : p->rbs) EXPECT_TRUE(b->isKinematic());
    EXPECT_EQ(Tweens::Count(p->toRotateParent.get()), 0);

    world.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(MassScaleOfFirstJoint(p), 2.0f);  // not touched before 0.4 s
    world.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(MassScaleOfFirstJoint(p), 1.0f);
    world.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(MassScaleOfFirstJoint(p), 5.0f);
    // Stuck for good: the projectile does not move with further frames.
    const Vector3 at = p->transform()->position();
    world.StepSeconds(0.5);
    EXPECT_NEAR(Vector3::Distance(p->transform()->position(), at), 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, GroundLandingTest, ::testing::Values(1.0f, 0.2f));

struct WallCase {
    const char* name;
    Vector3 wallCentre, wallSize, throwTo;
    // Where the anchor must end: the forward probe's hit point, or (found by contact only) the
    // wall's own position.
    Vector3 anchorAt;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallHitTest : public ProjectileFixture, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallHitTest, StuckIntoTheWallShowingTheHitEffect) {
    const WallCase c = GetParam();
    GameObject* wall = Box("Wall", c.wallCentre, c.wallSize);
    SimpleProjectile* p = Throw({0, 1.5f, 0}, c.throwTo);
    world.Step();
    for (auto& j : p->joints) j->SetMassScale(2.0f);
    ASSERT_TRUE(StepUntil([&] { return p->isFixed; }, 2.0));

    Transform* anchor = p->transform()->parent();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->parent(), wall->transform());
    // On the ground plane: the arc decides the height of a probe hit.
    EXPECT_NEAR(anchor->position().x, c.anchorAt.x, 1e-3f);
    EXPECT_NEAR(anchor->position().z, c.anchorAt.z, 1e-3f);
    EXPECT_FALSE(p->enabled());
    EXPECT_EQ(ChildrenNamed(p->rootProjectile, std::string(ProjectilePrefabs::kHitParticle)), 1);
    EXPECT_TRUE(p->baseRb->isKinematic());
    EXPECT_FALSE(p->baseRb->useGravity());
    EXPECT_EQ(HapticCount(HapticKind::Selection), 1);
    // Relaxed at once, then stiffened to 5 after 0.1 s of real time.
    EXPECT_FLOAT_EQ(MassScaleOfFirstJoint(p), 1.0f);
    world.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(MassScaleOfFirstJoint(p), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WallHitTest,
    ::testing::Values(
        // Head-on: the +Z probe sees the face 0.2 ahead and anchors at the hit point.
        WallCase{"HeadOn", {0, 1.5f, 5}, {4, 4, 0.5f}, {0, 1.5f, 10}, {0, 1.5f, 4.75f}},
        // Thrown along +X the probe looks the wrong way; the contact rule catches the wall
        // and anchors at the wall's own position.
        WallCase{"Sideways", {5, 1.5f, 0}, {0.5f, 4, 4}, {10, 1.5f, 0}, {5, 1.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, PassesThroughLayersOutsideItsMask) {
    Box("Glass", {0, 1.5f, 5}, {4, 4, 0.5f}, 12);
    SimpleProjectile* p = Throw({0, 1.5f, 0}, {0, 1.5f, 10});
    world.StepSeconds(1.5);
    EXPECT_FALSE(p->isFixed);
    EXPECT_TRUE(p->enabled());
    EXPECT_NEAR(p->transform()->position().z, 10.0f, 1e-3f);
}

TEST_F(ProjectileTest, ATargetOnTheStartPointStaysFinite) {
    SimpleProjectile* p = Throw({0, 2, 0}, {0, 2, 0});
    world.StepFrames(5);
    const Vector3 pos = p->transform()->position();
    EXPECT_TRUE(Mathf::IsFinite(pos.x) && Mathf::IsFinite(pos.y) && Mathf::IsFinite(pos.z));
    EXPECT_NEAR(Vector3::Distance(pos, {0, 2, 0}), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace GameplayTest
