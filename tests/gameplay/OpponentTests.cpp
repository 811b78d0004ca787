// The large opponent: its targets split by kind, the facing test with windows that are not
// wrapped across 0/360, the target pick (free facing ones, else anything), lives that a run
// protects, the run at the thrower and the final knock-over.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "gameplay/Opponent.h"
#include "gameplay/ProjectileTarget.h"
#include "gameplay/ShooterPlayer.h"
#include "tests/gameplay/ProjectileFixture.h"

namespace GameplayTest {
namespace {

// Make builds the whole hierarchy before adding the Opponent, because the target and body lists
// are filled at that moment. Yaw then sets the facing that the angle checks compare with each
// target's own angle.
class OpponentTest : public ProjectileFixture {
protected:
    // Angles are in degrees, on the same scale as the opponent's yaw. finalHit decides which of
    // the two target lists the spot ends up in.
    struct Spot {
        float forwardAngle;
        bool finalHit;
    };
    // An opponent at (0, 0, 10) with one target per spot, each on its own body.
    Opponent* Make(const std::vector<Spot>& spots, float range = 20.0f) {
        GameObject* root = GameObject::Create("Opponent");
        root->transform()->SetPosition({0, 0, 10});
        // The index gives both the name and the local x, so Target2 stands at (2, 1, 10) in the
        // world and a pick can be recognised by name.
        for (size_t i = 0; i < spots.size(); ++i) {
            GameObject* t = GameObject::Create("Target" + std::to_string(i), root->transform());
            t->transform()->SetLocalPosition({static_cast<float>(i), 1, 0});
            auto* target = t->AddComponent<ProjectileTarget>();
            target->forwardAngle = spots[i].forwardAngle;
            target->isFinalHit = spots[i].finalHit;
            t->AddComponent<Rigidbody>();
        }
        // Awake runs when the component is added: the hierarchy is in place by then.
        auto* opponent = root->AddComponent<Opponent>();
        // Written after creation, so it governs only the angle checks made from here on.
        opponent->rangeAngleTarget = range;
        return opponent;
    }
    // Sets an absolute rotation; a second call replaces the first instead of adding to it.
    static void Yaw(Opponent* o, float degrees) { o->transform()->SetEulerAngles({0, degrees, 0}); }
};

TEST_F(OpponentTest, CreationSplitsTheActiveTargetsAndFreezesTheBodies) {
    GameObject* root = GameObject::Create("Opponent");
    for (int i = 0; i < 4; ++i) {
        GameObject* t = GameObject::Create("T" + std::to_string(i), root->transform());
        t->AddComponent<ProjectileTarget>()->isFinalHit = i == 1;
        t->AddComponent<Rigidbody>();
        // Must come before the Opponent is added: T3 is then skipped for both its target and its
        // body, which is why three bodies are expected from four children.
        if (i == 3) t->SetActive(false);
    }
    auto* o = root->AddComponent<Opponent>();
    ASSERT_EQ(o->projectileTargets.size(), 2u);
    EXPECT_EQ(o->projectileTargets[0]->gameObject()->name, "T0");
    EXPECT_EQ(o->projectileTargets[1]->gameObject()->name, "T2");
    ASSERT_EQ(o->finalProjectileTargets.size(), 1u);
    EXPECT_EQ(o->finalProjectileTargets[0]->gameObject()->name, "T1");
    // Compares addresses, not contents: both names must refer to one list, so that a change
    // through either shows in both.
    EXPECT_EQ(&o->projectileFreeTargets, &o->projectileTargets);
    EXPECT_EQ(o->rigidbodies.size(), 3u);
    for (auto& b : o->rigidbodies) EXPECT_TRUE(b->isKinematic());
    EXPECT_EQ(o->startLifeCount, 5);
}

struct AngleCase {
    float forwardAngle, range, yaw;
    bool facing;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of AngleCase.
void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << "f=" << c.forwardAngle << " r=" << c.range << " yaw=" << c.yaw;
}

class OpponentAngleTest : public OpponentTest, public ::testing::WithParamInterface<AngleCase> {};

// The range counts on each side of the target's angle: 90 with range 20 accepts 70 to 110, so 109
// faces while 111 and 69 do not.
TEST_P(OpponentAngleTest, FacingWindow) {
    const AngleCase c = GetParam();
    Opponent* o = Make({{c.forwardAngle, false}}, c.range);
    Yaw(o, c.yaw);
    EXPECT_EQ(o->CheckAngleProjectileTarget(o->projectileTargets[0]), c.facing)
        << "f=" << c.forwardAngle << " r=" << c.range << " yaw=" << c.yaw;
}

// Without wrapping, 350 with range 20 gives 330 to 370, and a yaw of 5 is compared as 5, not 365.
// Likewise 10 gives -10 to 30, which a yaw of 355 misses. No case sits exactly on a limit.
INSTANTIATE_TEST_SUITE_P(
    Windows, OpponentAngleTest,
    ::testing::Values(AngleCase{90, 20, 90, true}, AngleCase{90, 20, 109, true},
                      AngleCase{90, 20, 111, false}, AngleCase{90, 20, 69, false},
                      // Across 360: faces up to 360, not past it.
                      AngleCase{350, 20, 335, true}, AngleCase{350, 20, 359, true},
                      AngleCase{350, 20, 5, false},
                      // Across 0: faces from 0, not below it.
                      AngleCase{10, 20, 5, true}, AngleCase{10, 20, 25, true},
                      AngleCase{10, 20, 355, false}));

TEST_F(OpponentTest, PicksOnlyFreeFacingTargets) {
    Opponent* o = Make({{0, false}, {10, false}, {180, false}, {5, false}});
    // At yaw 5 with range 20, targets 0, 1 and 3 face (angles 0, 10 and 5) and target 2 at 180
    // does not.
    Yaw(o, 5);
    // Target 3 faces but is occupied.
    GameObject::Create("Stuck", o->projectileTargets[3]->transform());
    // The pick varies between calls, so many draws are collected: the set shows both that nothing
    // else is picked and that each candidate gets its turn.
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(
            o->GetProjectileTargetByAngle(o->projectileTargets, false)->gameObject()->name);
    EXPECT_EQ(picked, (std::set<std::string>{"Target0", "Target1"}));
    EXPECT_EQ(o->chosenFinalProjectileTarget.get(), nullptr);
}

TEST_F(OpponentTest, WithNoFreeFacingTargetAnyTargetMayBePicked) {
    Opponent* o = Make({{0, false}, {180, false}, {270, false}});
    Yaw(o, 5);
    // Target 0 is the one that faces at yaw 5. Once it holds a child no candidate is left, and the
    // fallback draws from the whole list, occupied target included.
    GameObject::Create("Stuck", o->projectileTargets[0]->transform());
    std::set<std::string> picked;
    for (int i = 0; i < 200; ++i)
        picked.insert(
            o->GetProjectileTargetByAngle(o->projectileTargets, false)->gameObject()->name);
    EXPECT_EQ(picked, (std::set<std::string>{"Target0", "Target1", "Target2"}));
}

TEST_F(OpponentTest, AFinalPickIsRememberedAndAnEmptyListGivesNothing) {
    Opponent* o = Make({{0, true}});
    Yaw(o, 0);
    Transform* t = o->GetProjectileTargetByAngle(o->finalProjectileTargets, true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(o->chosenFinalProjectileTarget->transform(), t);
    // The single spot is a final one, so the ordinary list is empty here.
    EXPECT_EQ(o->GetProjectileTargetByAngle(o->projectileTargets, false), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "no target"));
}

TEST_F(OpponentTest, ARunDefeatsTheThrowerAndProtectsTheLives) {
    auto* thrower = GameObject::Create("Thrower")->AddComponent<ShooterPlayer>();
    Opponent* o = Make({{0, false}});
    o->SetHit();
    o->SetHit();
    EXPECT_EQ(o->lifeCount, 3);
    // A running move that StartRun has to cancel, otherwise it would keep pulling the opponent
    // towards z = 50.
    Tweens::Move(o->transform(), {0, 0, 50}, 5.0f);
    o->StartRun();
    EXPECT_TRUE(o->isRunningOnPlayer);
    EXPECT_TRUE(thrower->isDefeated);
    EXPECT_EQ(Tweens::Count(o->transform()), 0);
    // Compared as an angle between rotations, since one rotation can be read back as different
    // Euler angles.
    EXPECT_LT(Quaternion::Angle(o->transform()->rotation(), Quaternion::Euler(0, -180, 0)), 0.01f);
    o->SetHit();
    EXPECT_EQ(o->lifeCount, 3);
}

TEST_F(OpponentTest, LivesMayGoBelowZero) {
    Opponent* o = Make({{0, false}});
    // Starting from 5, seven hits give 5 - 7 = -2; nothing clamps the count at zero.
    for (int i = 0; i < 7; ++i) o->SetHit();
    EXPECT_EQ(o->lifeCount, -2);
}

TEST_F(OpponentTest, TheFinalHitKnocksItOverAndRelaxesTheStuckProjectiles) {
    GameObject::Create("Thrower")->AddComponent<ShooterPlayer>();
    Opponent* o = Make({{0, true}, {0, false}});
    GameObject* stuck = Instantiate(Prefab::Find(std::string(ProjectilePrefabs::kHandHeld)),
                                    o->projectileTargets[0]->transform());
    auto* held = stuck->GetComponent<TRW_Projectile>();
    // The projectile's joints are collected in its first step, so the list would still be empty
    // without this.
    world.Step();
    ASSERT_FALSE(held->joints.empty());
    // 2 is neither of the values expected later, so both 1 and 10 must have been written by the
    // final hit.
    for (auto& j : held->joints) j->SetMassScale(2.0f);
    Yaw(o, 0);
    // DoFinalHit acts on the target remembered by this call, so the pick has to come first.
    o->GetProjectileTargetByAngle(o->finalProjectileTargets, true);
    Tweens::Move(o->transform(), {0, 0, 50}, 5.0f);
    o->DoFinalHit();
    EXPECT_EQ(Tweens::Count(o->transform()), 0);
    for (auto& j : held->joints) EXPECT_FLOAT_EQ(j->massScale(), 1.0f);
    world.StepSeconds(0.15);
    for (auto& j : held->joints) EXPECT_FLOAT_EQ(j->massScale(), 10.0f);
    // Pushed away from the thrower (at the origin) and down.
    for (auto& b : o->rigidbodies) {
        // Bodies of the stuck projectile are passed over; only the opponent's own must have been
        // released.
        if (b->GetComponentInParent<TRW_Projectile>()) continue;
        EXPECT_FALSE(b->isKinematic());
    }
    Rigidbody* target = o->finalProjectileTargets[0]->GetComponent<Rigidbody>();
    EXPECT_GT(target->velocity().z, 1.0f);
}

TEST_F(OpponentTest, AFinalHitWithoutAChosenTargetPushesNothing) {
    Opponent* o = Make({{0, true}});
    // No pick was made before this, so no target is remembered and the bodies stay frozen.
    o->DoFinalHit();
    EXPECT_TRUE(log.Contains(LogType::Error, "no final target"));
    for (auto& b : o->rigidbodies) EXPECT_TRUE(b->isKinematic());
}

}  // namespace
}  // namespace GameplayTest
