// The path mover: waypoints are read where they are when it first runs; goPath moves the
// player from where it stands through them in `speed` seconds at an even pace, and does
// nothing without a player or waypoints.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "gameplay/TweenPath.h"

namespace {

using namespace Engine;

class TweenPathTest : public ::testing::Test {
protected:
    TweenPathTest() {
        mover = GameObject::Create("Mover");
        path = mover->AddComponent<::TweenPath>();
        GameObject* points = GameObject::Create("Points");
        points->transform()->SetPosition({0, 0, 10});
        for (const Vector3& p : {Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 3, 0)}) {
            GameObject* go = GameObject::Create("Point", points->transform());
            go->transform()->SetLocalPosition(p);
            path->pathPoints.emplace_back(go->transform());
        }
        parent = points->transform();
        player = GameObject::Create("Player")->transform();
        path->player = player;
        path->pathSyst = PathType::Linear;
        path->speed = 2.0f;
    }

    static void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tol);
        EXPECT_NEAR(a.y, b.y, tol);
        EXPECT_NEAR(a.z, b.z, tol);
    }

    World world;
    GameObject* mover = nullptr;
    ::TweenPath* path = nullptr;
    Transform* parent = nullptr;
    Transform* player = nullptr;
};

TEST_F(TweenPathTest, TakesTheWaypointsWorldPositionsWhenFirstActive) {
    world.Step();
    ASSERT_EQ(path->pathPos.size(), 3u);
    ExpectNear(path->pathPos[0], {0, 0, 10});
    ExpectNear(path->pathPos[2], {4, 3, 10});
    // Moving the waypoints later does not change the path.
    parent->SetPosition({0, 0, 20});
    world.Step();
    ExpectNear(path->pathPos[2], {4, 3, 10});
}

TEST_F(TweenPathTest, MovesThroughThePointsInSpeedSecondsAtAnEvenPace) {
    // From the player's own place (0, 0, 10 - 3) the path is 3 + 4 + 3 = 10 units long.
    player->SetPosition({0, 0, 7});
    world.Step();
    path->goPath();
    world.StepSeconds(1.0);  // half the duration: half the length, 2 units along the second leg
    ExpectNear(player->position(), {2, 0, 10}, 0.08f);
    world.StepSeconds(1.05);
    ExpectNear(player->position(), {4, 3, 10});
    EXPECT_FALSE(path->tween().IsActive());
}

TEST_F(TweenPathTest, AMoveBeforeTheFirstFrameReadsTheWaypointsThen) {
    player->SetPosition({4, 3, 10});
    path->goPath();
    EXPECT_EQ(path->pathPos.size(), 3u);
    world.StepSeconds(2.1);
    ExpectNear(player->position(), {4, 3, 10});
}

TEST_F(TweenPathTest, AGoneWaypointIsLeftOutAndNothingMovesWithoutPlayerOrPoints) {
    DestroyImmediate(path->pathPoints[1]->gameObject());
    world.Step();
    EXPECT_EQ(path->pathPos.size(), 2u);

    path->player = nullptr;
    path->goPath();
    EXPECT_FALSE(path->tween().IsActive());

    path->player = player;
    path->pathPoints.clear();
    path->pathPos.clear();
    player->SetPosition({1, 1, 1});
    path->goPath();
    world.StepSeconds(0.5);
    ExpectNear(player->position(), {1, 1, 1});
}

TEST_F(TweenPathTest, ASecondMoveReplacesTheFirst) {
    world.Step();
    path->goPath();
    world.StepSeconds(0.5);
    path->goPath();
    world.StepSeconds(2.1);
    ExpectNear(player->position(), {4, 3, 10});
    EXPECT_FALSE(path->tween().IsActive());
}

}  // namespace
