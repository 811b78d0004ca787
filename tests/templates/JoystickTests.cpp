// The joystick templates: the body pushed from the shared stick value relative to the camera's
// heading, the published position, the minimal thrower's aiming point, the virtual joystick
// that fills the stick value from touches, and the push-the-crates game built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/CameraFollowLink.h"
#include "framework/Controller.h"
#include "framework/DataBank/JoystickData.h"
#include "framework/VirtualInput/VirtualJoystick.h"
#include "templates/joystick/JoystickPrefabs.h"
#include "templates/joystick/Player.h"
#include "templates/joystick/PlayerController.h"

namespace {

using namespace Engine;
namespace DataBank = OrvaGames::Internal::DataBank;
using OrvaGames::Internal::VirtualInput::VirtualJoystick;

// Sets up a pushed body on a wide ground under a tagged main camera, with stick and position
// values of its own. Tests write the stick value, step the world, then read the body's target
// velocity, target rotation or published position. The values are attached before the last step of
// SetUp, so every test starts with a body already running on them.
class JoystickBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        Brisk::JoystickPrefabs::Register();
        {
            World::BuildScope scope(world);
            GameObject* camObject = GameObject::Create("Main Camera");
            camObject->SetTag("MainCamera");
            camera = camObject->AddComponent<Camera>();
            camObject->transform()->SetPosition({0, 10, -10});
            GameObject* ground = GameObject::Create("Ground");
            // Centred at -1 and 2 high, the ground has its top at y = 0, the height the thrower's
            // test expects to hit.
            ground->transform()->SetPosition({0, -1, 0});
            ground->AddComponent<BoxCollider>()->SetSize({100, 2, 100});
        }
        world.Step();
        body = Instantiate(Prefab::Find(Brisk::JoystickPrefabs::kBody))
                   ->GetComponent<PlayerController>();
        // Create gives values no other holder shares, so nothing left in a named slot can push
        // this body.
        stick = DataBank::JoystickData::Create();
        body->joystickData = stick;
        position = DataBank::Vector3ScriptableData::Create();
        body->playerPosition = position;
        world.Step();
    }
    Vector3 at() const { return body->transform()->position(); }

    World world;
    Camera* camera = nullptr;
    PlayerController* body = nullptr;
    std::shared_ptr<DataBank::JoystickData> stick;
    std::shared_ptr<DataBank::Vector3ScriptableData> position;
};

TEST_F(JoystickBodyTest, AtRestTheBodyStaysAndKeepsItsHeadingButItsPositionIsPublished) {
    const Vector3 start = at();
    const Quaternion heading = body->transform()->rotation();
    for (int i = 0; i < 30; ++i) {
        // Moves the transform directly, with the stick at rest, so the published position has to
        // follow the body itself and not a push.
        body->transform()->SetPosition(start + Vector3(0.01f * i, 0, 0));
        world.Step();
        EXPECT_NEAR(position->Value.x, at().x, 1e-4f);
    }
    EXPECT_EQ(body->targetVelocity, Vector3::zero());
    EXPECT_LT(Quaternion::Angle(body->transform()->rotation(), heading), 0.5f);
}

TEST_F(JoystickBodyTest, TheStickIsTakenRelativeToTheCameraHeading) {
    struct Case {
        float cameraYaw;
        Vector2 stick;
        Vector3 expected;  // direction of the push on the ground
    };
    const Case cases[] = {
        {0, {0, 1}, {0, 0, 1}},   {90, {0, 1}, {1, 0, 0}},   {-90, {0, 1}, {-1, 0, 0}},
        {90, {1, 0}, {0, 0, -1}}, {180, {0, 1}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraYaw);
        // Yaw 90 turns the camera's forward to +x and its right to -z, so a stick of (0, 1) pushes
        // along +x and (1, 0) along -z.
        camera->transform()->SetRotation(Quaternion::Euler(0, c.cameraYaw, 0));
        stick->Value.joystick = c.stick;
        world.Step();
        // Dividing by the speed leaves the bare direction, which has length 1 because every stick
        // in the table is fully deflected.
        const Vector3 dir = body->targetVelocity / body->speed;
        EXPECT_NEAR(dir.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(dir.y, 0.0f, 1e-4f);
        EXPECT_NEAR(dir.z, c.expected.z, 1e-4f);
    }
    // Pushed a while with the camera turned right: the body has gone towards +x and faces it.
    camera->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    stick->Value.joystick = {0, 1};
    // The cases above have already pushed the body about, so the distance is measured from where
    // they left it.
    const Vector3 start = at();
    world.StepSeconds(1.0);
    EXPECT_GT(at().x - start.x, 2.0f);
    EXPECT_NEAR(at().z, start.z, 0.2f);
    EXPECT_LT(Vector3::Angle(body->transform()->forward(), Vector3::right()), 5.0f);
}

TEST_F(JoystickBodyTest, NormalisedSticksPushFullyAndTinyPushesDoNotTurn) {
    body->normalized = true;
    stick->Value.joystick = {0.3f, 0};
    world.Step();
    // A deflection of only 0.3 must reach the full speed once normalised. The zero stick that
    // follows has no direction to normalise and must still give exactly zero.
    EXPECT_NEAR(body->targetVelocity.magnitude(), body->speed, 1e-3f);
    stick->Value.joystick = {0, 0};
    world.Step();
    EXPECT_EQ(body->targetVelocity, Vector3::zero());

    // A push of length 0.1 or less leaves the heading alone.
    body->normalized = false;
    // At speed 1 the push is as long as the stick's deflection, so 0.1 lies right on the limit and
    // (0.05, -0.05), about 0.071 long, lies below it.
    body->speed = 1.0f;
    // Read after the full push above, so the loop compares with whatever heading that push left.
    const Quaternion heading = body->targetRotation;
    for (Vector2 v : {Vector2(0.1f, 0), Vector2(0.05f, -0.05f)}) {
        stick->Value.joystick = v;
        world.StepFrames(10);
        EXPECT_TRUE(Quaternion::Identical(body->targetRotation, heading));
    }
    stick->Value.joystick = {0.2f, 0};
    world.StepFrames(10);
    EXPECT_GT(Quaternion::Angle(body->targetRotation, heading), 10.0f);

    // Switched off: nothing is driven.
    body->active = false;
    // The stick still holds 0.2 here, so the zeros below come from the switch and not from a
    // resting stick.
    world.Step();
    EXPECT_EQ(body->targetVelocity, Vector3::zero());
    EXPECT_EQ(body->inputDirection, Vector2::zero());
}

TEST_F(JoystickBodyTest, TheThrowerAimsAtWhatIsUnderThePointOrFarIntoTheSky) {
    GameObject* go = GameObject::Create("Thrower");
    go->transform()->SetPosition({0, 1, -10});
    Player* player = go->AddComponent<Player>();
    Transform* followed = nullptr;
    // Must be in place before the step, during which the follow target arrives. It captures a
    // local by reference, so it is cleared straight afterwards.
    Brisk::CameraFollowLink::SetFollowSink([&](Transform* t) { followed = t; });
    world.Step();
    Brisk::CameraFollowLink::ClearFollowSink();
    EXPECT_EQ(followed, go->transform());
    EXPECT_EQ(Player::instance.get(), player);

    // A positive pitch looks down. From a height of 10, the middle of the view meets the ground
    // about 17.3 units ahead; a point at 0.3 lies below the middle and lands nearer.
    camera->transform()->SetRotation(Quaternion::Euler(30, 0, 0));
    // Off to the side of the pushed body standing in the middle.
    const Vector3 ground = player->GetDirection({0.1f, 0.3f});
    // GetDirection returns a point in the world, not a unit direction, so its height can be
    // compared with the top of the ground.
    EXPECT_NEAR(ground.y, 0.0f, 1e-2f);
    camera->transform()->SetRotation(Quaternion::Euler(-30, 0, 0));
    const Vector3 sky = player->GetDirection({0.5f, 0.9f});
    // Looking up, the ray meets nothing, and the aim falls back to a point 1000 units from the
    // camera.
    EXPECT_NEAR((sky - camera->transform()->position()).magnitude(), 1000.0f, 0.5f);

    for (auto* e : {&Brisk::Controller::OnTouchEnter, &Brisk::Controller::OnTouchDrag}) {
        // Cleared before each event, so that enter and drag must each set the flag without the
        // other's help.
        player->onThrowingAction = false;
        e->Raise({0.5f, 0.5f});
        EXPECT_TRUE(player->onThrowingAction);
    }
    Brisk::Controller::OnTouchRelease.Raise({0.5f, 0.5f});
    EXPECT_FALSE(player->onThrowingAction);
    // Counted while the thrower is alive; destroying it must take away exactly its one handler,
    // whatever others are registered.
    const std::size_t before = Brisk::Controller::OnTouchEnter.count();
    DestroyImmediate(go);
    EXPECT_EQ(Brisk::Controller::OnTouchEnter.count(), before - 1);
    EXPECT_FALSE(Player::instance);
}

TEST(VirtualJoystickTest, DeflectsByTheFingersOffsetOverTheRadiusWithinTheCircle) {
    struct Case {
        Vector2 finger;
        Vector2 expected;
    };
    // A square screen, radius 0.1 of its height, base in the middle.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0}},
        {{0.55f, 0.5f}, {0.5f, 0}},
        {{0.5f, 0.4f}, {0, -1}},
        {{0.8f, 0.5f}, {1, 0}},
        {{0.6f, 0.6f}, {0.7071f, 0.7071f}},
        {{0.503f, 0.5f}, {0, 0}},  // within the dead zone
    };
    for (const Case& c : cases) {
        // An offset of 0.05 over the radius 0.1 gives 0.5, with the dead zone of 0.05 not
        // subtracted. An offset of 0.3 gives 3 and is cut to 1, and (0.1, 0.1) gives (1, 1),
        // scaled back to length 1. An offset of 0.003 gives 0.03, inside the dead zone, so the
        // result is zero.
        const Vector2 d = VirtualJoystick::Deflection({0.5f, 0.5f}, c.finger, 1.0f, 0.1f, 0.05f);
        EXPECT_NEAR(d.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-3f);
    }
    // On a tall screen a sideways offset counts in units of the height.
    const Vector2 d = VirtualJoystick::Deflection({0.5f, 0.5f}, {0.6f, 0.5f}, 0.5f, 0.1f, 0.0f);
    // The width is half the height here, so 0.1 of the width is 0.05 of the height, and over the
    // radius that is 0.5.
    EXPECT_NEAR(d.x, 0.5f, 1e-4f);

    World world;
    auto* vj = GameObject::Create("Stick")->AddComponent<VirtualJoystick>();
    vj->radius = 0.1f;
    world.Step();
    // The touch's first point becomes the base of the stick, so the drag below is measured from
    // (0.3, 0.3).
    Brisk::Controller::OnTouchEnter.Raise({0.3f, 0.3f});
    EXPECT_TRUE(vj->joystickData->Value.active);
    Brisk::Controller::OnTouchDrag.Raise({0.3f, 0.2f});
    // The finger is 0.1 below the base, a full radius. A vertical offset needs no correction for
    // the screen's shape, so the result holds at any screen size.
    EXPECT_NEAR(vj->joystickData->Value.joystick.y, -1.0f, 1e-4f);
    // The angle is in degrees from the stick's right, negative when pointing down.
    EXPECT_NEAR(vj->joystickData->Value.orientationAngle, -90.0f, 1e-3f);
    Brisk::Controller::OnTouchRelease.Raise({0.3f, 0.2f});
    EXPECT_EQ(vj->joystickData->Value.joystick, Vector2::zero());
    EXPECT_FALSE(vj->joystickData->Value.active);
}

TEST(DataBankTest, NamedSlotsAreSharedAndFreshOnesAreNot) {
    auto a = DataBank::JoystickData::Asset("TestSlot");
    auto b = DataBank::JoystickData::Asset("TestSlot");
    EXPECT_EQ(a.get(), b.get());
    a->Value.joystick = {0.4f, 0.2f};
    EXPECT_FLOAT_EQ(b->Value.joystick.x, 0.4f);
    EXPECT_NE(DataBank::JoystickData::Asset("OtherSlot").get(), a.get());
    // Both temporaries live until the comparison is done, so the second cannot reuse the first
    // one's address.
    EXPECT_NE(DataBank::JoystickData::Create().get(), DataBank::JoystickData::Create().get());
    // The reset goes through one pointer and is checked through the other, so it must clear the
    // shared value in place and not swap in a new one.
    a->ResetValue();
    EXPECT_EQ(b->Value.joystick, Vector2::zero());
}

}  // namespace
