// A knife that lands on the level's ground, a box the level scales unevenly: the projectile's
// own collider, which enemies count and props break on, stays by the knife lying there.
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "tests/gameplay/ProjectileFixture.h"

namespace GameplayTest {
namespace {

class GroundAnchorTest : public ProjectileFixture, public ::testing::WithParamInterface<Vector3> {};

TEST_P(GroundAnchorTest, TheLandedProjectileStaysByItsKnife) {
    EnvironmentPrefabs::Register();
    GameObject* ground = Instantiate(Prefab::Find(std::string(EnvironmentPrefabs::kGround)));
    ground->transform()->SetLocalScale(GetParam());
    // A throw from the hand at the ground a dozen units ahead, as the thrower makes it.
    SimpleProjectile* p = Throw({0.07f, 1.5f, 0.6f}, {-0.1f, 0.0f, 12.0f});
    ASSERT_TRUE(StepUntil([&] { return !p->enabled(); }, 3.0));
    ASSERT_EQ(p->transform()->parent()->parent(), ground->transform());

    const Vector3 knife = p->rootProjectile->position();
    EXPECT_NEAR(knife.y, 0.0f, 0.05f);
    // It turned with its anchor, which lies under the knife: no further off than the ground
    // probe reaches.
    EXPECT_LT(Vector3::Distance(p->transform()->position(), knife),
              2.0f * p->raycastMaxDistance + 0.01f);
    // The knife itself stands in the ground tip down, at its own size.
    const Transform* model = p->rootProjectile.get();
    const Vector3 length = model->GetChild(0)->position() - model->GetChild(2)->position();
    EXPECT_NEAR(length.magnitude(), 0.18f, 1e-3f);
    EXPECT_LT(length.normalized().y, -0.99f);
}

// The prefab's own size, a level's long narrow ground and a square one.
INSTANTIATE_TEST_SUITE_P(GroundScales, GroundAnchorTest,
                         ::testing::Values(Vector3(40, 1, 120), Vector3(20, 1, 90),
                                           Vector3(80, 1, 80)));

}  // namespace
}  // namespace GameplayTest
