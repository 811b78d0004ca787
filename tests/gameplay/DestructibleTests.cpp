// Breakable props: what breaks them and what does not, the pieces coming loose and being
// hidden after the delay on scaled time, loose props, explosions and the barrel's blast.
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "tests/gameplay/PropsFixture.h"

namespace GameplayTest {
namespace {

// Tests place props through the fixture and break them by contact, by a direct call or by a blast.
// A break is read from the prop's flag, its intact and scattered objects, and how many pieces have
// stopped being kinematic.
class DestructibleTest : public PropsFixture {
protected:
    // A kinematic ball with a tag, on a layer, moved by hand into and out of a prop's trigger.
    GameObject* Toucher(const std::string& tag, int layer, const Vector3& at) {
        GameObject* go = GameObject::Create("Toucher");
        go->SetTag(tag);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* rb = go->AddComponent<Rigidbody>();
        // Kinematic and without gravity, the ball stays exactly where a test puts it, so a contact
        // happens only when the test moves it.
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        go->AddComponent<SphereCollider>()->SetRadius(0.1f);
        return go;
    }
    static int LoosePieces(const KBZ_DestructibleModule* m) {
        int n = 0;
        // Each piece adds 1 when it is not kinematic, so an intact prop gives 0 and a broken crate
        // gives 6.
        for (auto& p : m->rbs) n += !p->isKinematic();
        return n;
    }
};

TEST_F(DestructibleTest, CreatedIntactWithKinematicPiecesAndAKinematicBody) {
    for (auto name : {PropPrefabs::kCrate, PropPrefabs::kLooseCrate, PropPrefabs::kBarrel}) {
        GameObject* go =
            Instantiate(Prefab::Find(std::string(name)), Vector3(0, 0, 6), Quaternion::identity());
        auto* m = go->GetComponent<KBZ_DestructibleModule>();
        EXPECT_TRUE(Intact(m)) << name;
        EXPECT_FALSE(m->rbs.empty()) << name;
        EXPECT_EQ(LoosePieces(m), 0) << name;
        EXPECT_TRUE(m->rb->isKinematic()) << name;
        EXPECT_EQ(m->intactObjectDynamic, name == PropPrefabs::kLooseCrate) << name;
        // Activation may free only the loose crate's body. The standing crate and the barrel must
        // stay kinematic, or they could be pushed around before they break.
        m->ActivatePhysics();
        EXPECT_EQ(m->rb->isKinematic(), name != PropPrefabs::kLooseCrate) << name;
        // Removed at once, because the next prop is created on the same spot.
        DestroyImmediate(go);
    }
}

TEST_F(DestructibleTest, TriggerBreaksOnEnemyOrProjectileTagsOnly) {
    struct Case {
        const char* tag;
        int layer;
        bool breaks;
    };
    // The two rows that must not break reuse the layers of rows that do, so the tag alone has to
    // make the difference.
    const Case cases[] = {
        {"Enemy", EnemyPrefab::kControllerLayer, true},
        {"Enemy", EnemyPrefab::kBodyLayer, true},
        {"Projectile", ProjectilePrefabs::kStuckLayer, true},
        {"PropPiece", EnemyPrefab::kBodyLayer, false},
        {"Untagged", EnemyPrefab::kControllerLayer, false},
    };
    for (const Case& c : cases) {
        auto* crate = SpawnProp(PropPrefabs::kCrate, {0, 0, 6});
        // Starts two units in front of the crate and outside its trigger, so that the later move
        // is a real entry.
        GameObject* toucher = Toucher(c.tag, c.layer, {0, 0.45f, 4});
        world.Step();
        toucher->transform()->SetPosition({0, 0.45f, 5.45f});  // in the margin, not the model
        world.StepSeconds(0.1);
        EXPECT_EQ(crate->destructed, c.breaks) << c.tag << " on layer " << c.layer;
        EXPECT_EQ(Scattered(crate), c.breaks) << c.tag;
        // All six pieces of the crate come loose together; a contact that does not count frees
        // none.
        EXPECT_EQ(LoosePieces(crate), c.breaks ? 6 : 0) << c.tag;
        if (c.breaks) {
            // After the break the prop's own body is out of the simulation: it detects no
            // collisions and stays kinematic while the pieces move.
            EXPECT_FALSE(crate->rb->detectCollisions());
            EXPECT_TRUE(crate->rb->isKinematic());
        }
        DestroyImmediate(toucher);
        DestroyImmediate(crate->gameObject());
    }
}

TEST_F(DestructibleTest, PiecesHideAfterTheDelayOfTheFirstBreakOnScaledTime) {
    auto* crate = SpawnProp(PropPrefabs::kCrate, {0, 0, 6});
    GameObject* toucher = Toucher("Enemy", EnemyPrefab::kControllerLayer, {0, 0.45f, 5.45f});
    world.StepSeconds(0.05);
    ASSERT_TRUE(crate->destructed);
    // A second contact later does nothing: the pieces go at the first break's time.
    toucher->transform()->SetPosition({0, 0.45f, 3});
    world.StepSeconds(2.0);
    toucher->transform()->SetPosition({0, 0.45f, 5.45f});
    // The checks fall at 0.05 + 2.0 + 1.85 = 3.9 s and then at 4.1 s, on either side of a delay of
    // about 4 s. Had the second contact at 2.05 s restarted the delay, the pieces would still show
    // at 4.1 s.
    world.StepSeconds(1.85);
    EXPECT_TRUE(crate->scatteredObject->activeSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(crate->scatteredObject->activeSelf());
    EXPECT_FALSE(crate->intactObject->activeSelf());

    // Slow motion at half speed: the same delay takes twice the real time.
    auto* slowed = SpawnProp(PropPrefabs::kCrate, {3, 0, 6});
    world.Step();
    Time::SetTimeScale(0.5f);
    slowed->Destruction();
    // At half speed 7.8 s of real time is 3.9 s of game time, still before the delay ends; 0.4 s
    // more brings it to 4.1 s.
    world.StepSeconds(7.8);
    EXPECT_TRUE(slowed->scatteredObject->activeSelf());
    world.StepSeconds(0.4);
    EXPECT_FALSE(slowed->scatteredObject->activeSelf());
    // The time scale is global, so it is put back. The checks above are EXPECTs, which do not
    // return early and skip this.
    Time::SetTimeScale(1.0f);
}

TEST_F(DestructibleTest, HardLandingBreaksALooseCrateButNotOnItsOwnPiecesOrAtRest) {
    struct Case {
        float dropHeight;
        bool ontoPiece;
        bool breaks;
    };
    // At rest, dropped on the ground, and dropped on a piece. The last two fall the same 1.5
    // units, so only the tag of what they land on differs.
    for (const Case c :
         {Case{0.0f, false, false}, Case{1.5f, false, true}, Case{1.5f, true, false}}) {
        GameObject* under = nullptr;
        float floor = 0.0f;
        if (c.ontoPiece) {
            under = Box("Piece", {0, 0.25f, 6}, {3, 0.5f, 3});
            under->SetTag(std::string(PropPrefabs::kPieceTag));
            // The box is 0.5 high and centred at 0.25, so its top is at 0.5 and the crate starts
            // at 0.5 + 1.5 = 2.0.
            floor = 0.5f;
        }
        auto* crate = SpawnProp(PropPrefabs::kLooseCrate, {0, floor + c.dropHeight, 6});
        world.StepSeconds(2.0);
        EXPECT_EQ(crate->destructed, c.breaks)
            << c.dropHeight << (c.ontoPiece ? " onto a piece" : "");
        DestroyImmediate(crate->gameObject());
        if (under) DestroyImmediate(under);
    }
}

TEST_F(DestructibleTest, ExplosionThrowsThePiecesAwayAndUp) {
    auto* crate = SpawnProp(PropPrefabs::kCrate, {0, 0, 6});
    world.Step();
    // The blast is 1.5 units in front of the crate on the thrower's side, so away from it means a
    // positive z velocity.
    const Vector3 blast{0, 0.2f, 4.5f};
    crate->ExplodedByBarrel(4.0f, blast, 4.0f, 1.0f);
    EXPECT_TRUE(Scattered(crate));
    world.Step();
    for (auto& piece : crate->rbs) {
        const Vector3 v = piece->velocity();
        EXPECT_GT(v.z, 0.5f) << piece->gameObject()->name;  // away from the blast
        EXPECT_GT(v.y, 0.0f) << piece->gameObject()->name;  // lifted
    }
    // Out of reach: broken, but not pushed.
    auto* far = SpawnProp(PropPrefabs::kCrate, {0, 0, 30});
    world.Step();
    far->ExplodedByBarrel(4.0f, blast, 4.0f, 1.0f);
    world.Step();
    EXPECT_TRUE(Scattered(far));
    // The bound is above zero to leave room for the small speed loose pieces may pick up in one
    // step without any push.
    for (auto& piece : far->rbs) EXPECT_LT(piece->velocity().magnitude(), 0.5f);
}

TEST_F(DestructibleTest, AProjectileStuckInTheModelBreaksItAndFliesOnWithAPiece) {
    for (auto name : {PropPrefabs::kCrate, PropPrefabs::kBarrel}) {
        // The prop hangs under a parent of its own, so destroying that parent clears the whole
        // round.
        GameObject* level = GameObject::Create("Level");
        GameObject* go = Instantiate(Prefab::Find(std::string(name)), level->transform());
        go->transform()->SetLocalPosition({0.2f, 0, 15.5f});
        auto* prop = go->GetComponent<KBZ_DestructibleModule>();
        world.StepSeconds(3.0);  // long at rest first
        const Vector3 eye{0, 1.6f, 0};
        RaycastHit hit;
        // Finds a point on the model's surface to throw at. The ray must meet the intact model
        // first, or the throw would test a hit on something else.
        ASSERT_TRUE(Physics::Raycast(eye, (Vector3(0.2f, 0.5f, 15.5f) - eye).normalized(), hit,
                                     100.0f, ProjectilePrefabs::kStickMask));
        ASSERT_EQ(hit.collider->gameObject(), prop->intactObject.get()) << name;
        SimpleProjectile* p = Throw({0.3f, 1.0f, 0.5f}, hit.point);
        EXPECT_TRUE(StepUntil([&] { return prop->destructed; }, 3.0)) << name;
        EXPECT_TRUE(p->isFixed) << name;
        // The projectile must have moved from the intact model to the scattered pieces; left under
        // the intact object it would vanish when that is hidden.
        EXPECT_TRUE(p->transform()->IsChildOf(prop->scatteredObject->transform())) << name;
        EXPECT_TRUE(p->gameObject()->activeInHierarchy()) << name;
        world.StepSeconds(0.5);
        Destroy(level);
        // Destroy takes effect with the step, so the old level is gone before the next prop is
        // built in the same place.
        world.Step();
    }
}

TEST_F(DestructibleTest, BarrelBlastBreaksPropsAndKnocksDownEnemiesWithinItsRadius) {
    // Distances from this barrel: near crate 2, near enemy about 2.2, next barrel 3, chained crate
    // 6, far crate 7, far enemy about 8.9. The chained crate is 3 from the next barrel, while the
    // far crate is 10 from it.
    auto* barrel = SpawnProp(PropPrefabs::kBarrel, {0, 0, 10});
    auto* nearCrate = SpawnProp(PropPrefabs::kCrate, {2, 0, 10});
    auto* farCrate = SpawnProp(PropPrefabs::kCrate, {7, 0, 10});
    auto* nextBarrel = SpawnProp(PropPrefabs::kBarrel, {-3, 0, 10});
    auto* chained = SpawnProp(PropPrefabs::kCrate, {-6, 0, 10});  // in reach of the second only
    Enemy* nearEnemy = SpawnEnemy({1, 0, 12});
    Enemy* farEnemy = SpawnEnemy({8, 0, 14});
    world.Step();
    barrel->Destruction();  // as a projectile would
    world.Step();
    auto* blast = barrel->GetComponent<KBZ_ExplosiveBarrel>();
    EXPECT_TRUE(blast->exploded);
    EXPECT_EQ(blast->enemiesKnockedDown, 1);
    EXPECT_TRUE(nearCrate->destructed);
    EXPECT_FALSE(farCrate->destructed);
    EXPECT_TRUE(nextBarrel->destructed);
    // A knocked-down enemy has its walking capsule switched off but is not defeated, so it can get
    // up again.
    EXPECT_FALSE(nearEnemy->controller->enabled());
    EXPECT_FALSE(nearEnemy->defeated);
    EXPECT_TRUE(farEnemy->controller->enabled());
    // The barrel it broke goes off by the next frame and reaches further on.
    world.Step();
    EXPECT_TRUE(nextBarrel->GetComponent<KBZ_ExplosiveBarrel>()->exploded);
    // One heavy haptic for each barrel, so neither has gone off twice.
    EXPECT_EQ(HapticCount(HapticKind::HeavyImpact), 2);
    EXPECT_TRUE(chained->destructed);
    EXPECT_FALSE(farCrate->destructed);
    // The knocked-down enemy is up again after its 3 s of real time.
    world.StepSeconds(3.1);
    EXPECT_TRUE(nearEnemy->controller->enabled());
}

}  // namespace
}  // namespace GameplayTest
