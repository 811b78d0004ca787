// The joints' delayed stiffening outliving the projectile that owns the joint list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/ProjectileJoints.h"

namespace {

using namespace Engine;

// Holds the joint list by value, so the list dies with this component while the joint itself lives
// on another object.
struct JointOwner : Behaviour {
    std::vector<Ref<CharacterJoint>> joints;
};

TEST(ProjectileJointsTest, StiffenOnlyWhileTheirOwnerLives) {
    World world;
    for (bool destroyOwner : {false, true}) {
        SCOPED_TRACE(destroyOwner ? "owner destroyed" : "owner alive");
        GameObject* a = GameObject::Create("A");
        a->AddComponent<Rigidbody>();
        GameObject* b = GameObject::Create("B");
        b->AddComponent<Rigidbody>();
        auto* joint = b->AddComponent<CharacterJoint>();
        joint->SetConnectedBody(a->GetComponent<Rigidbody>());

        // The owner sits on its own object, apart from A and B, so destroying it leaves the joint
        // alive and its mass scale readable below.
        GameObject* holder = GameObject::Create("Projectile");
        auto* owner = holder->AddComponent<JointOwner>();
        // Enough joints that a freed list is not read back intact by chance.
        for (int i = 0; i < 64; ++i) owner->joints.emplace_back(joint);
        ActivateProjectileJoints(*owner, owner->joints, 7);
        EXPECT_FLOAT_EQ(joint->massScale(), 1.0f);

        // Destroyed before any frame is stepped, so the owner is already gone when the stiffening
        // to 7 would fall due, and the scale must stay at 1.
        if (destroyOwner) DestroyImmediate(holder);
        world.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(joint->massScale(), destroyOwner ? 1.0f : 7.0f);
        DestroyImmediate(a);
        DestroyImmediate(b);
        // In the other pass the holder is already destroyed, and the raw pointer must not be used
        // again.
        if (!destroyOwner) DestroyImmediate(holder);
    }
}

}  // namespace
