// The runner template: steering from drags (cut to the sideways limit, stopped by a finger
// held still, easing out after release), the arrival that ends the game by rank and turns the
// runner once, checkpoints, obstacles, the missing body-state entry, and the handlers a
// destroyed runner leaves behind.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/Controller.h"
#include "templates/runner/RunnerObstacle.h"
#include "tests/templates/RunnerFixture.h"

namespace runner_test {
namespace {

class RunnerTest : public RunnerFixture {
protected:
    // Everything gone, for the next case of a table to boot afresh.
    void Clear() {
        std::vector<GameObject*> roots = world.activeScene()->GetRootGameObjects();
        for (GameObject* go : roots) DestroyImmediate(go);
        world.Step();
    }
};

TEST_F(RunnerTest, WaitsForTheStartThenRunsStraightAheadAtItsBodyStateSpeed) {
    Boot(PlainTrack());
    const Vector3 start = at();
    world.StepSeconds(0.5);
    EXPECT_NEAR(at().z, start.z, 1e-3f);
    EXPECT_FALSE(runner().isMoving);

    StartGame();
    world.StepSeconds(1.0);
    // 5 x 2.4 = 12 units a second along +Z, nothing sideways.
    EXPECT_FLOAT_EQ(runner().currentSpeed, 12.0f);
    EXPECT_NEAR(at().z - start.z, 12.0f, 0.5f);
    EXPECT_NEAR(at().x, start.x, 1e-3f);
    EXPECT_FLOAT_EQ(runner().animator->GetFloat("walkingSpeed"), 1.0f);
    EXPECT_TRUE(runner().animator->GetBool("isWalking"));
}

TEST_F(RunnerTest, DragsSteerWithinTheLimitAndAStillFingerStopsTheSteering) {
    Boot(PlainTrack());
    StartGame();
    CharacterPlayer& r = runner();
    r.inputSensibility = 40.0f;
    r.maxHorizontalValue = 6.0f;
    script().Down(0, Px({0.5f, 0.5f}));
    world.Step();
    ASSERT_TRUE(r.input);

    struct Case {
        const char* what;
        float dx;         // normalised finger movement over one frame
        float expectedX;  // direction.x after the frame's Move
    };
    const Case cases[] = {
        {"a small swipe right", 0.05f, 2.0f},
        {"a still finger", 0.0f, 0.0f},
        {"a swipe left", -0.1f, -4.0f},
        {"a swipe past the limit right", 0.3f, 6.0f},
        {"a swipe past the limit left", -0.3f, -6.0f},
    };
    float x = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += c.dx;
        script().Move(0, Px({x, 0.5f}));
        world.Step();
        EXPECT_NEAR(r.direction.x, c.expectedX, 1e-3f);
    }

    // Released with some sideways speed left: it eases out by clamp(10 x frame time) a frame.
    x += 0.1f;
    script().Move(0, Px({x, 0.5f}));
    world.Step();
    ASSERT_NEAR(r.direction.x, 4.0f, 1e-3f);
    script().Up(0, Px({x, 0.5f}));
    world.Step();
    EXPECT_FALSE(r.input);
    const float f = 10.0f / 60.0f;
    float expected = r.direction.x;
    for (int i = 0; i < 5; ++i) {
        world.Step();
        expected *= 1.0f - f;
        EXPECT_NEAR(r.direction.x, expected, 1e-3f);
    }
}

TEST_F(RunnerTest, ASlappedRunnerIgnoresDrags) {
    Boot(PlainTrack());
    StartGame();
    runner().isSlapped = true;
    script().Down(0, Px({0.5f, 0.5f}));
    world.Step();
    script().Move(0, Px({0.7f, 0.5f}));
    world.Step();
    EXPECT_FLOAT_EQ(runner().direction.x, 0.0f);
}

TEST_F(RunnerTest, ArrivalEndsTheGameByRankAndTurnsTheRunnerOnce) {
    struct Case {
        int rank;
        bool won;
        float turnDelay;
    };
    for (const Case c : {Case{0, false, 0.5f}, Case{1, true, 0.2f}}) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        Boot(PlainTrack(30.0f));
        StartGame();
        // The level makes its lone runner first at the start; a game built on the template
        // may rank it otherwise.
        runner().rank = c.rank;
        ASSERT_TRUE(StepUntil([&] { return runner().isArrived; }, 5.0));
        ASSERT_EQ(recorder->ends, std::vector<bool>{c.won});
        EXPECT_FALSE(runner().controller->enabled());
        EXPECT_FALSE(runner().groundMark->activeSelf());
        // Still facing ahead until the delay has passed, then turned round within 0.3 s.
        const float yaw0 = runner().transform()->eulerAngles().y;
        world.StepSeconds(c.turnDelay - 0.05);
        EXPECT_NEAR(runner().transform()->eulerAngles().y, yaw0, 1.0f);
        world.StepSeconds(0.4);
        EXPECT_NEAR(runner().transform()->eulerAngles().y, 180.0f, 1.0f);

        // A second arrival repeats nothing: no second end, no new turn.
        runner().transform()->SetRotation(Quaternion::identity());
        runner().Arrived();
        world.StepSeconds(1.0);
        EXPECT_EQ(recorder->ends.size(), 1u);
        EXPECT_NEAR(runner().transform()->eulerAngles().y, 0.0f, 1e-3f);
        // Touches after the arrival no longer reach the runner.
        EXPECT_EQ(Brisk::Controller::OnTouchDrag.count(), 0u);

        Brisk::GameManager::Instance->ResetGame(c.won);
        world.Step();
        Clear();
    }
}

TEST_F(RunnerTest, CheckpointsRememberTheLastOneCrossed) {
    Brisk::RunnerTrack t = PlainTrack();
    t.checkpoints = {10, 25};
    Boot(t);
    const Vector3 start = at();
    EXPECT_EQ(runner().checkPointPosition, start);
    StartGame();
    ASSERT_TRUE(StepUntil([&] { return at().z > 12; }, 3.0));
    EXPECT_NEAR(runner().checkPointPosition.z, 10.0f, 1e-3f);
    ASSERT_TRUE(StepUntil([&] { return at().z > 27; }, 3.0));
    EXPECT_NEAR(runner().checkPointPosition.z, 25.0f, 1e-3f);
    // The limbs stay out of the way while it runs.
    for (const Brisk::RagdollPart& part : runner().ragdollParts) {
        EXPECT_TRUE(part.rigidbody->isKinematic());
        EXPECT_EQ(part.rigidbody->gameObject()->layer(), Brisk::Character::kRagdollLayer);
        EXPECT_FALSE(part.collider->enabled());
    }
    EXPECT_FALSE(runner().ragdollParts.empty());
}

TEST_F(RunnerTest, AnObstacleDefeatsTheRunnerAndLosesTheGameUnlessItIsInvisible) {
    for (bool invisible : {false, true}) {
        SCOPED_TRACE(invisible ? "invisible" : "visible");
        Brisk::RunnerTrack t = PlainTrack(40.0f);
        t.obstacles = {{15.0f, 0.0f, 4.0f, 1.0f}};
        Boot(t);
        StartGame();
        if (invisible) {
            runner().isInvisibility = true;
            runner().durationInvisibility = 10.0f;
        }
        ASSERT_TRUE(StepUntil([&] { return runner().isDefeated || runner().isArrived; }, 5.0));
        if (invisible) {
            EXPECT_TRUE(runner().isArrived);
            EXPECT_EQ(recorder->ends, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(runner().isDefeated);
            EXPECT_EQ(recorder->ends, std::vector<bool>{false});
            const Vector3 stopped = at();
            world.StepSeconds(0.5);
            EXPECT_NEAR(at().z, stopped.z, 1e-3f);
            EXPECT_FALSE(runner().DoAction);
        }
        Clear();
    }
}

TEST_F(RunnerTest, InvisibilityEndsAfterItsDurationUnlessDefeated) {
    Boot(PlainTrack());
    runner().isInvisibility = true;
    world.StepSeconds(0.55);
    EXPECT_TRUE(runner().isInvisibility);
    world.StepSeconds(0.1);
    EXPECT_FALSE(runner().isInvisibility);
    EXPECT_FLOAT_EQ(runner().cooldownInvisibility, 0.0f);

    runner().isInvisibility = true;
    runner().DoDefeated();
    world.StepSeconds(1.0);
    EXPECT_TRUE(runner().isInvisibility);
}

TEST_F(RunnerTest, WithoutAnEntryForItsBodyStateItRunsAtTheDefaultFactorAndSaysSo) {
    LogCapture log;
    Brisk::RunnerTrack t = PlainTrack();
    Boot(t);
    // A fresh runner whose list lacks its state.
    GameObject* go = Instantiate(Prefab::Find(Brisk::RunnerPrefabs::kRunner));
    auto* other = go->GetComponent<CharacterPlayer>();
    other->bodyState = Brisk::eBodyState::noLegs;
    other->bodyStateValues = {{Brisk::eBodyState::normal, 5.0f}};
    world.Step();
    EXPECT_FLOAT_EQ(other->currentBodyStateValue.speedFactor, 5.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "bodyStateValues has no entry"));
}

TEST_F(RunnerTest, ADestroyedRunnerLeavesNoHandlerBehind) {
    const std::size_t enter = Brisk::Controller::OnTouchEnter.count(),
                      drag = Brisk::Controller::OnTouchDrag.count(),
                      release = Brisk::Controller::OnTouchRelease.count(),
                      start = Brisk::GameManager::OnGameStart.count(),
                      end = Brisk::GameManager::OnGameEnd.count();
    {
        World own;
        GameObject* go = Instantiate(Prefab::Find(Brisk::RunnerPrefabs::kRunner));
        own.Step();
        EXPECT_EQ(Brisk::Controller::OnTouchDrag.count(), drag + 1);
        DestroyImmediate(go);
        EXPECT_FALSE(CharacterPlayer::Instance);
    }
    EXPECT_EQ(Brisk::Controller::OnTouchEnter.count(), enter);
    EXPECT_EQ(Brisk::Controller::OnTouchDrag.count(), drag);
    EXPECT_EQ(Brisk::Controller::OnTouchRelease.count(), release);
    EXPECT_EQ(Brisk::GameManager::OnGameStart.count(), start);
    EXPECT_EQ(Brisk::GameManager::OnGameEnd.count(), end);
}

TEST_F(RunnerTest, TheFollowCameraSnapsOnceThenSettlesOnHalfTheSidewaysPosition) {
    Boot(PlainTrack());
    GameCameraController& cam = *GameCameraController::Instance.get();
    cam.positionOffset = {0, 8, -10};
    cam.xDiv = 2.0f;
    world.Step();
    ASSERT_EQ(cam.target.get(), runner().transform());

    runner().controller->SetEnabled(false);
    runner().transform()->SetPosition({3, 0, 50});
    world.StepSeconds(2.0);
    const Vector3 p = cam.transform()->position();
    EXPECT_NEAR(p.x, 1.5f, 1e-3f);
    EXPECT_NEAR(p.y, 8.0f, 1e-3f);
    EXPECT_NEAR(p.z, 40.0f, 1e-3f);
    // vert keeps its authored world orientation whatever hor does.
    EXPECT_LT(Quaternion::Angle(cam.vert->rotation(), Quaternion::Euler(cam.eulerAnglesOffset)),
              0.1f);

    // One frame closes clamp(frame time x lerpSpeed) = 1/5 of the way on each axis.
    runner().transform()->SetPosition({3, 0, 60});
    world.Step();
    EXPECT_NEAR(cam.transform()->position().z, 40.0f + 10.0f * 0.2f, 1e-3f);
}

TEST_F(RunnerTest, AFirstPersonRigIsFlattenedToAnEyeTwoUnitsUp) {
    Boot(PlainTrack());
    GameObject* rig = Instantiate(Prefab::Find(Brisk::RunnerPrefabs::kCamera));
    auto* cam = rig->GetComponent<GameCameraController>();
    cam->vert->SetLocalPosition({0, 3, 0});
    cam->gameSettings.forceFpsCamera = true;
    cam->Init();
    EXPECT_EQ(cam->positionOffset, Vector3(0, 2, 0));
    EXPECT_EQ(cam->vert->localPosition(), Vector3::zero());
    EXPECT_EQ(cam->parent->localPosition(), Vector3(0, 0, 0.23f));
    EXPECT_EQ(GameCameraController::Instance.get(), cam);
}

}  // namespace
}  // namespace runner_test
