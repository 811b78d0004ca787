// The camera wrapper and the manager that publishes it: ratio and pixel conversions, the
// at-once and smooth moves and turns (one of each at a time, dropped or overridden), the
// missing-camera errors, and the current camera the coin flights read.
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/CameraController.h"
#include "framework/CameraManager.h"

using namespace Engine;
using Brisk::CameraController;
using Brisk::CameraManager;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1080, 1920);
        {
            World::BuildScope scope(world);
            rig = GameObject::Create("Rig");
            rig->transform()->SetPosition({1, 2, 3});
            GameObject* lens = GameObject::Create("Lens", rig->transform());
            camera = lens->AddComponent<Camera>();
            controller = rig->AddComponent<CameraController>();
            controller->cam = camera;
        }
        world.Step();
    }
    Vector3 at() const { return rig->transform()->position(); }

    World world;
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, ConvertsBetweenRatioAndPixelsOfTheCamera) {
    struct Case {
        Vector2 ratio, pixels;
    };
    const Case cases[] = {{{0.5f, 0.5f}, {540, 960}},
                          {{0, 0}, {0, 0}},
                          {{1, 1}, {1080, 1920}},
                          {{0.25f, 1.5f}, {270, 2880}}};
    for (const Case& c : cases) {
        Vector2 p = controller->RatioToPixelPosition(c.ratio);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
        Vector2 back = controller->PixelToRatioPosition(p);
        EXPECT_FLOAT_EQ(back.x, c.ratio.x);
        EXPECT_FLOAT_EQ(back.y, c.ratio.y);
    }
}

TEST_F(CameraControllerTest, MovesAtOnceOrLandsSmoothlyOnTheTarget) {
    EXPECT_EQ(controller->startPosition, Vector3(1, 2, 3));
    controller->MoveCamera({5, 5, 5}, false, 1.0f, false, false);
    EXPECT_EQ(at(), Vector3(5, 5, 5));
    EXPECT_FALSE(controller->positionLerp);

    // A zero duration lands at once, within the call, and leaves no move running.
    controller->MoveCamera({-1, 0, 0}, true, 0.0f, false, false);
    EXPECT_EQ(at(), Vector3(-1, 0, 0));
    EXPECT_FALSE(controller->positionLerp);

    // Half a second: the first step already closes one thirtieth of the way, every step closes
    // a growing share, and the move ends exactly on the target.
    controller->MoveCamera({29, 0, 0}, true, 0.5f, false, false);
    EXPECT_TRUE(controller->positionLerp);
    EXPECT_NEAR(at().x, 0.0f, 1e-4f);  // -1 + 30 * (1/60 / 0.5)
    float previous = at().x, lastStep = 1.0f;
    for (int i = 0; i < 40 && controller->positionLerp; ++i) {
        world.Step();
        float step = at().x - previous;
        EXPECT_GE(step, -1e-4f);
        previous = at().x;
        lastStep = step;
    }
    EXPECT_FALSE(controller->positionLerp);
    EXPECT_EQ(at(), Vector3(29, 0, 0));
    EXPECT_LT(lastStep, 1.0f);

    controller->ResetCamera();
    EXPECT_EQ(at(), Vector3(1, 2, 3));
}

TEST_F(CameraControllerTest, ASecondMoveIsDroppedUnlessItOverrides) {
    controller->MoveCamera({10, 0, 0}, true, 0.5f, false, false);
    world.StepFrames(5);
    controller->MoveCamera({0, 0, 10}, true, 0.5f, false, false);
    world.StepFrames(60);
    ExpectNear(at(), {10, 0, 0});
    EXPECT_FALSE(controller->positionLerp);

    // Once the first has finished a new request starts a new move.
    controller->MoveCamera({0, 0, 10}, true, 0.5f, false, false);
    world.StepFrames(60);
    ExpectNear(at(), {0, 0, 10});

    // Overriding stops the running move where it is and heads for the new target.
    controller->MoveCamera({20, 0, 10}, true, 1.0f, false, false);
    world.StepFrames(10);
    const Vector3 stopped = at();
    EXPECT_GT(stopped.x, 0.5f);
    EXPECT_LT(stopped.x, 19.0f);
    controller->MoveCamera({stopped.x, 30, 10}, true, 0.5f, true, false);
    world.StepFrames(60);
    ExpectNear(at(), {stopped.x, 30, 10});
}

TEST_F(CameraControllerTest, RealTimeMovesIgnoreTheTimeScaleAndTurnsLandExactly) {
    Time::SetTimeScale(0.0f);
    controller->MoveCamera({10, 0, 0}, true, 0.5f, false, false);
    controller->RotateCamera(Quaternion::Euler(0, 90, 0), true, 0.5f, false, true);
    world.StepFrames(60);
    // Frozen game time: the scaled move's clock stands still, so it has not finished; the
    // real-time turn has.
    EXPECT_TRUE(controller->positionLerp);
    EXPECT_FALSE(controller->rotationLerp);
    EXPECT_LT(Quaternion::Angle(rig->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1e-2f);
    Time::SetTimeScale(1.0f);

    // A turn asked while one runs is dropped, like a move.
    controller->RotateCamera(Quaternion::Euler(0, 0, 0), true, 0.5f, false, false);
    controller->RotateCamera(Quaternion::Euler(0, 180, 0), true, 0.5f, false, false);
    world.StepFrames(60);
    EXPECT_LT(Quaternion::Angle(rig->transform()->rotation(), Quaternion::identity()), 1e-2f);
}

TEST(CameraControllerMissing, LooksUpItsCameraWithAnErrorOrSaysThereIsNone) {
    World world;
    LogCapture log;
    GameObject* found = GameObject::Create("Found");
    Camera* child = GameObject::Create("Child", found->transform())->AddComponent<Camera>();
    auto* withChild = found->AddComponent<CameraController>();
    auto* bare = GameObject::Create("Bare")->AddComponent<CameraController>();
    world.Step();
    EXPECT_EQ(withChild->cam.get(), child);
    EXPECT_EQ(bare->cam.get(), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "Please serialize your cameras for performance"));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "No camera found in children to bypass missing serialization"));
    EXPECT_EQ(log.Count(LogType::Error), 3);
    // Without a camera the conversions have nothing to scale by.
    EXPECT_EQ(bare->RatioToPixelPosition({0.5f, 0.5f}), Vector2::zero());
}

TEST(CameraManagerTest, PublishesItsDefaultControllerAsTheCurrentCamera) {
    World world;
    GameObject* main = GameObject::Create("Main Camera");
    main->SetTag("MainCamera");
    Camera* mainCam = main->AddComponent<Camera>();
    world.Step();
    // No manager in the scene: the main camera serves.
    EXPECT_EQ(CameraManager::CurrentCamera(), mainCam);

    Camera* otherCam = nullptr;
    CameraController* controller = nullptr;
    {
        // As a scene is built: the fields are set before anything wakes.
        World::BuildScope scope(world);
        GameObject* other = GameObject::Create("Other");
        otherCam = other->AddComponent<Camera>();
        controller = other->AddComponent<CameraController>();
        controller->cam = otherCam;
        GameObject::Create("CameraManager")
            ->AddComponent<CameraManager>()
            ->defaultCameraController = controller;
    }
    world.Step();
    EXPECT_EQ(CameraManager::CurrentCameraController(), controller);
    EXPECT_EQ(CameraManager::CurrentCamera(), otherCam);

    // A controller that has no camera gives none, rather than some other camera.
    controller->cam = nullptr;
    EXPECT_EQ(CameraManager::CurrentCamera(), nullptr);
}

}  // namespace
