// The bot aims only where the thrower's ray would find the enemy, and its throws go through
// the touch path (one projectile per release).
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "gameplay/Autoplay.h"
#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

class AutoplayTest : public ShooterFixture {
protected:
    void SetUp() override {
        LevelSpec spec;
        spec.zones.push_back({{{-3, 0, 20}, {3, 0, 20}}, {}, false});
        spec.walkSpeed = 0.0f;  // they stand where they are
        Boot(spec);
        // Hides the right-hand enemy from the eye.
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({2.2f, 1.5f, 12});
        wall->AddComponent<BoxCollider>()->SetSize({3, 4, 0.5f});
    }
};

TEST_F(AutoplayTest, AimsAtTheEnemyInViewAndNeverAtTheHiddenOne) {
    Enemy& visible = enemy(0, 0);
    Enemy& hidden = enemy(0, 1);
    StartGame();
    world.StepSeconds(1.0);
    Autoplay* bot = GameObject::Create("Bot")->AddComponent<Autoplay>();

    Vector2 pixel;
    for (bool head : {true, false}) {
        EXPECT_FALSE(bot->FindAimPoint(hidden, head, pixel)) << "head " << head;
        ASSERT_TRUE(bot->FindAimPoint(visible, head, pixel)) << "head " << head;
        Ray ray = camera().ScreenPointToRay({pixel.x, pixel.y, 0});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray.origin, ray.direction, hit, Mathf::Infinity,
                                     thrower().rayLayermask, QueryTriggerInteraction::Collide));
        EXPECT_EQ(hit.collider->GetComponentInParent<Enemy>(), &visible);
    }

    ASSERT_TRUE(StepUntil([&] { return visible.defeated; }, 10.0));
    // Nothing left in view: the bot holds its fire.
    int afterKill = bot->throws;
    world.StepSeconds(2.0);
    EXPECT_EQ(bot->throws, afterKill);
    std::vector<SimpleProjectile*> thrown = Projectiles();
    EXPECT_EQ(static_cast<int>(thrown.size()), bot->throws);
    for (SimpleProjectile* p : thrown) EXPECT_LT(p->target.x, -1.0f);
    EXPECT_FALSE(hidden.defeated);
}

}  // namespace
}  // namespace ShooterTest
