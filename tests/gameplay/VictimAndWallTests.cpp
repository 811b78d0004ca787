// Invisible walls (stray hand-held projectiles go, thrown ones pass), the victim's contact
// event and markers, and the shipped victim falling over and getting up.
#include "engine/animation/Animator.h"
#include "engine/characters/Humanoid.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/InvisibleWall.h"
#include "gameplay/KBZ_AnimVictimEvent.h"
#include "gameplay/KBZ_Victim.h"
#include "gameplay/KBZ_VictimPhysicsHandler.h"
#include "gameplay/KBZ_VictimReaction.h"
#include "gameplay/RagdollController.h"
#include "tests/gameplay/PropsFixture.h"

namespace GameplayTest {
namespace {

// Walls come from the shipped prefab, while flyers are put together by hand so that a test decides
// which components they carry.
class VictimAndWallTest : public PropsFixture {
protected:
    GameObject* Wall(const Vector3& at, const Vector3& size) {
        GameObject* wall = Instantiate(Prefab::Find(std::string(PropPrefabs::kInvisibleWall)), at,
                                       Quaternion::identity());
        wall->transform()->SetLocalScale(size);
        return wall;
    }
    // An object flying like a scripted hand-held projectile: a kinematic ball on the
    // projectile layer.
    GameObject* Flyer(const Vector3& at, bool handHeld) {
        GameObject* go = GameObject::Create(handHeld ? "HandHeld" : "Other");
        go->SetLayer(ProjectilePrefabs::kProjectileLayer);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        // Kinematic and free of gravity, the ball stays where the test puts it and moves only when
        // its transform is set.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        go->AddComponent<SphereCollider>()->SetRadius(0.05f);
        // Apart from the name, this component is the sole difference between the two kinds of
        // flyer, so whatever the wall does differently to them hangs on it.
        if (handHeld) go->AddComponent<TRW_Projectile>();
        return go;
    }
};

TEST_F(VictimAndWallTest, WallDeletesStrayHandHeldProjectilesOnly) {
    Wall({0, 2, 20}, {20, 4, 1});
    // Held as Ref because one of them is destroyed while the world steps: a Ref then tests false,
    // where a raw pointer would dangle.
    Ref<GameObject> handHeld = Flyer({-1, 1.5f, 15}, true);
    Ref<GameObject> other = Flyer({1, 1.5f, 15}, false);
    // Flies straight along x = 0 from z = 14 to z = 30, between the flyers at x = -1 and x = 1 and
    // through the wall at z = 20.
    SimpleProjectile* thrown = Throw({0, 1.0f, 14}, {0, 1.0f, 30});
    // One step with both flyers still in front of the wall, so that the move to z = 20 brings them
    // into it from outside.
    world.Step();
    handHeld->transform()->SetPosition({-1, 1.5f, 20});
    other->transform()->SetPosition({1, 1.5f, 20});
    world.StepSeconds(1.5);
    EXPECT_FALSE(handHeld);
    EXPECT_TRUE(other);
    // The thrown projectile flew through to its target.
    EXPECT_GT(thrown->transform()->position().z, 25.0f);
    EXPECT_FALSE(thrown->isFixed);
}

// Keeps each collider it is told of in order of arrival, so a test can check both how often the
// event fired and with what.
class Recorder : public Behaviour {
public:
    std::vector<Collider*> seen;
    void Heard(Collider* c) { seen.push_back(c); }
};

TEST_F(VictimAndWallTest, HandlerRelaysTriggerContactsToItsSubscribers) {
    GameObject* go = GameObject::Create("Part");
    auto* handler = go->AddComponent<KBZ_VictimPhysicsHandler>();
    GameObject* ball = Flyer({0, 0, 0}, false);
    Collider* c = ball->GetComponent<Collider>();
    handler->OnTriggerEnter(c);  // nobody listening: nothing happens
    auto* recorder = GameObject::Create("Recorder")->AddComponent<Recorder>();
    handler->onTriggerEnter.Add(recorder, &Recorder::Heard);
    handler->OnTriggerEnter(c);
    // Removal names the same object and method as Add did. Of the three calls only the middle one
    // finds a subscriber, hence the single entry.
    handler->onTriggerEnter.Remove(recorder, &Recorder::Heard);
    handler->OnTriggerEnter(c);
    ASSERT_EQ(recorder->seen.size(), 1u);
    EXPECT_EQ(recorder->seen[0], c);
}

TEST_F(VictimAndWallTest, VictimIsMarkedFallsToAProjectileAndGetsUp) {
    GameObject* go = Instantiate(Prefab::Find(std::string(PropPrefabs::kVictim)), {0, 0, 8},
                                 Quaternion::Euler(0, 180, 0));
    Victim* marker = go->GetComponent<Victim>();
    EXPECT_NE(marker, nullptr);
    EXPECT_NE(dynamic_cast<KBZ_Victim*>(marker), nullptr);
    EXPECT_NE(go->GetComponent<KBZ_AnimVictimEvent>(), nullptr);
    EXPECT_EQ(go->GetComponent<Enemy>(), nullptr);  // not fought, not counted
    auto* rc = go->GetComponent<RagdollController>();
    auto* reaction = go->GetComponent<KBZ_VictimReaction>();
    Transform* hips = go->GetComponent<Humanoid>()->bone(HumanBone::Hips);
    // Taken before the first step, while the victim still stands. The fall (at least 0.3 lower)
    // and the recovery (within 0.1) are both measured against it.
    const float standing = hips->position().y;
    world.Step();

    Throw({0, 1.2f, 2}, {0, 1.2f, 8});
    EXPECT_TRUE(StepUntil([&] { return reaction->falls == 1; }, 2.0));
    EXPECT_TRUE(rc->isRagdollActive());
    world.StepSeconds(2.0);
    EXPECT_LT(hips->position().y, standing - 0.3f);
    world.StepSeconds(1.5);  // eased back
    EXPECT_FALSE(rc->isRagdollActive());
    world.StepSeconds(1.6);  // animated again
    EXPECT_TRUE(rc->animator->enabled());
    EXPECT_NEAR(hips->position().y, standing, 0.1f);
    // Neither lying down nor getting up may count as another fall.
    EXPECT_EQ(reaction->falls, 1);
}

}  // namespace
}  // namespace GameplayTest
