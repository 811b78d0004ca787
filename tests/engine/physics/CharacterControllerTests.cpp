/*
 * Puts a character controller into small scenes of boxes and checks where it ends up, what it
 * reports hitting and whether it counts as grounded. Most tests repeat one loop: a SimpleMove with
 * a walking velocity, or zero to stand still, then one world step of 0.02 s. A few call Move once
 * with a long displacement to show that a single large step cannot tunnel. The expected positions
 * come from box edges, the capsule radius of 0.5 and the controller's skin width. Tests that loop
 * over cases destroy their objects after each one, so that the next case starts in an empty scene.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

// Sits on the controller's own object and appends one name per reported hit, repeats included, so
// a test can count touches as well as look for a name.
class HitRecorder : public Behaviour {
public:
    std::vector<std::string> names;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        names.push_back(hit.gameObject->name);
    }
};

class CharacterControllerTest : public PhysicsFixture {
protected:
    // Height 2, radius 0.5: the capsule's bottom is 1 below the object's origin.
    CharacterController* Walker(const Vector3& feet) {
        GameObject* go = GameObject::Create("Walker");
        // Callers give the point under the feet; the origin goes 1 higher, so feet at y = 3 means
        // an object at y = 4.
        go->transform()->SetPosition(feet + Vector3(0, 1.0f, 0));
        return go->AddComponent<CharacterController>();
    }
    float Feet(CharacterController* cc) { return cc->transform()->position().y - 1.0f; }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndCannotFallThroughAThinOne) {
    // The top is at y = 0 and the bottom at -0.1. Falling from 3 m ends near 7.7 m/s, about 0.15
    // per step, which is more than the floor's thickness, so checking only the end position of
    // each step could miss it.
    Box("Floor", {0, -0.05f, 0}, {20, 0.1f, 20});
    CharacterController* cc = Walker({0, 3, 0});
    float lowest = 10.0f;
    for (int i = 0; i < 150; ++i) {
        cc->SimpleMove(Vector3::zero());
        // Sampled straight after each move, so even a brief dip below the surface fails the test,
        // not just a bad resting place.
        lowest = Mathf::Min(lowest, Feet(cc));
        world.Step();
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_GE(lowest, 0.0f);
    // It rests a skin width above the surface rather than on it.
    EXPECT_NEAR(Feet(cc), cc->skinWidth(), 0.02f);
    // One huge move down stops on the floor as well.
    cc->transform()->SetPosition({0, 5, 0});
    EXPECT_TRUE(HasFlag(cc->Move({0, -100, 0}), CollisionFlags::Below));
    EXPECT_GE(Feet(cc), 0.0f);
    EXPECT_LT(Feet(cc), 0.1f);
}

TEST_F(CharacterControllerTest, AWallStopsItAndItSlidesAlong) {
    Ground();
    // The near face is at x = 2.9, so the capsule's centre may get no further than 2.9 - 0.5 =
    // 2.4.
    Box("Wall", {3, 1, 0}, {0.2f, 2, 40});
    CharacterController* cc = Walker({0, 0, 0});
    auto* rec = cc->gameObject()->AddComponent<HitRecorder>();
    // A single long move straight through the wall.
    CollisionFlags flags = cc->Move({10, 0, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_LE(cc->transform()->position().x, 3.0f - 0.1f - 0.5f + 1e-3f);
    // The list is searched rather than compared, since the ground may be reported too.
    EXPECT_NE(std::find(rec->names.begin(), rec->names.end(), "Wall"), rec->names.end());
    // Diagonal walking keeps the blocked part out and the free part in.
    for (int i = 0; i < 100; ++i) {
        cc->SimpleMove({3, 0, 3});
        world.Step();
    }
    EXPECT_LE(cc->transform()->position().x, 2.4f + 1e-3f);
    // 100 steps at 3 m/s would cover 6 along z; passing 4 shows that the wall took away little of
    // the free direction.
    EXPECT_GT(cc->transform()->position().z, 4.0f);
}

TEST_F(CharacterControllerTest, ClimbsASmallStepButNotATallOne) {
    struct Case {
        float step;
        bool climbs;
    };
    // Nothing here sets a step limit, so the controller's default must lie between 0.25 and 0.45
    // for these cases to hold.
    for (const Case& c :
         {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{0.8f, false}}) {
        SCOPED_TRACE(c.step);
        GameObject* ground = Ground();
        // Centred at half its height, the step stands on y = 0 with its top at c.step. It spans x
        // = 2 to 10, so a free walk of 6 m ends on top of it, not beyond.
        GameObject* step = Box("Step", {6, c.step * 0.5f, 0}, {8, c.step, 8});
        CharacterController* cc = Walker({0, 0, 0});
        for (int i = 0; i < 150; ++i) {  // 3 s at 2 m/s
            cc->SimpleMove({2, 0, 0});
            world.Step();
        }
        if (c.climbs) {
            EXPECT_GT(cc->transform()->position().x, 3.0f);
            EXPECT_NEAR(Feet(cc), c.step + cc->skinWidth(), 0.03f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // Blocked at the step's face, the centre stays at 2 - 0.5 = 1.5.
            EXPECT_LT(cc->transform()->position().x, 2.0f - 0.5f + 1e-3f);
            EXPECT_LT(Feet(cc), 0.1f);
        }
        for (GameObject* go : {ground, step, cc->gameObject()}) DestroyImmediate(go);
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    for (float angle : {20.0f, 60.0f}) {
        SCOPED_TRACE(angle);
        GameObject* ground = Ground();
        GameObject* ramp = Box("Ramp", {6, 1.2f, 0}, {8, 0.2f, 8});
        // Turning about the forward axis raises the far end along +x. The low end dips below the
        // ground at both angles, so the controller meets a slope and not an edge it would have to
        // step over.
        ramp->transform()->SetRotation(Quaternion::AngleAxis(angle, Vector3::forward()));
        CharacterController* cc = Walker({0, 0, 0});
        for (int i = 0; i < 150; ++i) {
            cc->SimpleMove({2, 0, 0});
            world.Step();
        }
        // The expectation follows the controller's own limit; the two angles test both outcomes
        // only while that limit lies above 20 and at most 60.
        if (angle < cc->slopeLimit())
            EXPECT_GT(Feet(cc), 0.5f);
        else
            EXPECT_LT(Feet(cc), 0.35f);
        for (GameObject* go : {ground, ramp, cc->gameObject()}) DestroyImmediate(go);
    }
}

TEST_F(CharacterControllerTest, SetsOffTriggersAndIgnoresTheCollidersOfItsOwnHierarchy) {
    Ground();
    ContactLog log;
    GameObject* zone = Box("Zone", {3, 1, 0}, {1, 2, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<ContactRecorder>()->log = &log;
    CharacterController* cc = Walker({0, 0, 0});
    // A limb of its own just in front of it must not block it.
    GameObject* arm = Box("Arm", {0.8f, 1, 0}, {0.3f, 0.3f, 0.3f});
    arm->transform()->SetParent(cc->transform());
    for (int i = 0; i < 50; ++i) {
        cc->SimpleMove({3, 0, 0});
        world.Step();
    }
    // The trigger spans x = 2.5 to 3.5; getting past 2.5 shows that it does not block.
    EXPECT_GT(cc->transform()->position().x, 2.5f);
    EXPECT_EQ(log.Count("Zone:enter:Walker"), 1);
}

// A controller standing still repeats the same move every frame; whatever changes around it
// (or to it) must still be seen on the next move.
TEST_F(CharacterControllerTest, StandingStillItNoticesWhatChangesAroundIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ground, CharacterController* cc)> change;
        float feetAfter;  // where the feet end up (NaN: they fall through the old floor)
    };
    // Has to match the controller's default skin width; the settling check in the loop below
    // compares the feet with it.
    const float skin = 0.08f;
    const Case cases[] = {
        {"ground destroyed", [](GameObject* g, CharacterController*) { DestroyImmediate(g); }, NAN},
        {"ground collider disabled",
         [](GameObject* g, CharacterController*) {
             g->GetComponent<BoxCollider>()->SetEnabled(false);
         },
         NAN},
        {"ground layer ignored",
         [](GameObject* g, CharacterController* cc) {
             Physics::IgnoreLayerCollision(g->layer(), cc->gameObject()->layer());
         },
         NAN},
        {"ground moved onto an ignored layer",
         [](GameObject* g, CharacterController*) {
             // The layer pair is switched off while the ground is still on its old layer, so it is
             // the later layer change that takes the floor away.
             Physics::IgnoreLayerCollision(3, 0);
             g->SetLayer(3);
         },
         NAN},
        {"ground lowered",
         [](GameObject* g, CharacterController*) {
             g->transform()->SetPosition(g->transform()->position() + Vector3(0, -0.4f, 0));
         },
         -0.4f + skin},
        {"ground made thinner",
         [](GameObject* g, CharacterController*) {
             // The transform stays put and only the shape changes: the top drops from 0 to -0.4.
             g->GetComponent<BoxCollider>()->SetSize({40, 0.2f, 40});
         },
         -0.4f + skin},
        {"ground raised into it",
         [](GameObject* g, CharacterController*) {
             // The feet were 0.08 above the old top, so they are now 0.12 deep. They are pushed
             // out just to the new surface, hence 0.2 without the skin added.
             g->transform()->SetPosition(g->transform()->position() + Vector3(0, 0.2f, 0));
         },
         0.2f},
        {"lifted by code",
         [](GameObject*, CharacterController* cc) {
             cc->transform()->SetPosition(cc->transform()->position() + Vector3(0, 1.0f, 0));
         },
         skin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = Ground();
        CharacterController* cc = Walker({0, 0.5f, 0});
        auto* rec = cc->gameObject()->AddComponent<HitRecorder>();
        for (int i = 0; i < 60; ++i) {
            cc->SimpleMove(Vector3::zero());
            world.Step();
        }
        ASSERT_TRUE(cc->isGrounded());
        ASSERT_NEAR(Feet(cc), skin, 0.02f);
        // Every still move touches the floor it stands on.
        rec->names.clear();
        for (int i = 0; i < 5; ++i) {
            cc->SimpleMove(Vector3::zero());
            world.Step();
        }
        // Exactly one hit per move: a repeated move may neither skip the report nor double it.
        EXPECT_EQ(rec->names, std::vector<std::string>(5, "Ground"));

        c.change(ground, cc);
        world.Step();
        for (int i = 0; i < 60; ++i) {
            cc->SimpleMove(Vector3::zero());
            world.Step();
        }
        // NaN compares unequal to everything, so it can only be picked out with isnan.
        if (std::isnan(c.feetAfter)) {
            EXPECT_LT(Feet(cc), -1.0f);
            EXPECT_FALSE(cc->isGrounded());
        } else {
            EXPECT_NEAR(Feet(cc), c.feetAfter, 0.03f);
            EXPECT_TRUE(cc->isGrounded());
        }
        // The layer matrix is global, so every pair is switched back on before the next case.
        for (int layer = 0; layer < 32; ++layer)
            for (int other = 0; other < 32; ++other)
                Physics::IgnoreLayerCollision(layer, other, false);
        DestroyImmediate(cc->gameObject());
        // The first case has already destroyed the ground, and its pointer must not be used again.
        if (std::string(c.name) != "ground destroyed") DestroyImmediate(ground);
    }
}

TEST_F(CharacterControllerTest, StandingStillItIsPushedOutOfWhatMovesIntoIt) {
    Ground();
    CharacterController* cc = Walker({0, 0, 0});
    for (int i = 0; i < 30; ++i) {
        cc->SimpleMove(Vector3::zero());
        world.Step();
    }
    // A kinematic block slides in from the side, a little each frame.
    GameObject* block = Box("Block", {1.2f, 1, 0}, {1, 1, 1});
    auto* rb = block->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    for (int i = 0; i < 40; ++i) {
        block->transform()->SetPosition({1.2f - 0.01f * static_cast<float>(i), 1, 0});
        world.Step();
        // Moving after the step, with zero velocity, means any sideways shift comes from being
        // pushed out of the block.
        cc->SimpleMove(Vector3::zero());
    }
    // The block's near face ends at x = 0.31; the capsule (radius 0.5) is pushed out of it.
    const float face = block->transform()->position().x - 0.5f;
    EXPECT_LE(cc->transform()->position().x, face - 0.5f + 0.01f);
    EXPECT_LT(cc->transform()->position().x, -0.15f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, AnObjectBlocksItOnlyWhileItIsNotPartOfItsHierarchy) {
    Ground();
    CharacterController* cc = Walker({0, 0, 0});
    GameObject* crate = Box("Crate", {2, 1, 0}, {1, 1, 1});
    auto walk = [&] {
        // 40 steps at 3 m/s cover 2.4 m when nothing is in the way, enough to tell blocked from
        // free in each phase.
        for (int i = 0; i < 40; ++i) {
            cc->SimpleMove({3, 0, 0});
            world.Step();
        }
    };
    auto x = [&] { return cc->transform()->position().x; };
    walk();
    EXPECT_LE(x(), 1.0f + 1e-3f);  // crate face at 1.5, radius 0.5
    // Carried, it goes along and never blocks.
    crate->transform()->SetParent(cc->transform());
    walk();
    EXPECT_GT(x(), 3.0f);
    // Put down again, it blocks where it now stands.
    crate->transform()->SetParent(nullptr);
    const float face = crate->transform()->position().x - 0.5f;
    walk();
    EXPECT_LE(x(), face - 0.5f + 1e-3f);
}

TEST_F(CharacterControllerTest, WhatItCarriesNeverBlocksItHoweverManyThingsItMeets) {
    // A floor of many tiles: the controller meets more objects than it keeps notes on.
    for (int i = 0; i < 120; ++i)
        Box("Tile" + std::to_string(i), {0.5f * static_cast<float>(i), -0.5f, 0}, {0.5f, 1, 3});
    CharacterController* cc = Walker({0, 0, 0});
    GameObject* crate = Box("Crate", {0.6f, 1, 0}, {0.3f, 0.3f, 0.3f});
    crate->transform()->SetParent(cc->transform());
    GameObject* wall = Box("Wall", {50, 1, 0}, {1, 2, 3});
    // 1200 steps allow 72 m, well over the 49 m to the wall. The crate reaches 0.75 ahead of the
    // centre, so stopping at 49 also shows that the carried crate is not held back by the wall's
    // face at 49.5.
    for (int i = 0; i < 1200; ++i) {
        cc->SimpleMove({3, 0, 0});
        world.Step();
    }
    // Walked the whole floor with the crate ahead of it, up to the wall.
    const float face = wall->transform()->position().x - 0.5f;
    EXPECT_NEAR(cc->transform()->position().x, face - 0.5f, 0.1f);
    EXPECT_NEAR(Feet(cc), 0.0f, 0.1f);
}

TEST_F(CharacterControllerTest, ADisabledControllerDoesNotMove) {
    Ground();
    CharacterController* cc = Walker({0, 0, 0});
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
    // Compared exactly, since a disabled controller must not even lift itself by its skin.
    EXPECT_EQ(cc->transform()->position(), Vector3(0, 1, 0));
}

}  // namespace
}  // namespace PhysicsTest
