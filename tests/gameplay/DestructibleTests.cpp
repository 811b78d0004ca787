#include "engine/physics/Physics.h"
#include "tests/gameplay/PropsFixture.h"

namespace GameplayTest {
namespace {

class DestructibleTest : public PropsFixture {};

TEST_F(DestructibleTest, ThrownProjectileBreaksACrate) {
    for (auto name : {PropPrefabs::kCrate, PropPrefabs::kBarrel}) {
        GameObject* parent = GameObject::Create("Level");
        GameObject* go = Instantiate(Prefab::Find(std::string(name)), parent->transform());
        go->transform()->SetLocalPosition({0.2f, 0, 15.5f});
        auto* crate = go->GetComponent<KBZ_DestructibleModule>();
        world.StepSeconds(3.0);
        EXPECT_TRUE(Intact(crate));
        Vector3 from{0, 1.6f, 0};
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(from, (Vector3(0.2f, 0.5f, 15.5f) - from).normalized(), hit, 100.0f, 0xFFFFFFFFu));
        printf("hit %s at %f %f %f\n", hit.collider->gameObject()->name.c_str(), hit.point.x, hit.point.y, hit.point.z);
        auto* p = Throw({0.3f, 1.0f, 0.5f}, hit.point);
        bool fixedFirst = false;
        EXPECT_TRUE(StepUntil([&] { if (p->isFixed && !crate->destructed) fixedFirst = true; return crate->destructed; }, 3.0)) << name;
        EXPECT_TRUE(Scattered(crate));
        printf("%s fixedFirst %d fixed %d\n", std::string(name).c_str(), fixedFirst, p->isFixed);
        world.StepSeconds(0.5);
        Destroy(parent);
        world.Step();
    }
}

}  // namespace
}  // namespace GameplayTest
