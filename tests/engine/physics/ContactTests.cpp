#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTest {
namespace {

class ContactTest : public PhysicsFixture {
protected:
    // A static trigger cube (edge 2) at the origin and a kinematic ball that a test slides
    // through it along X, one fixed step per frame.
    void SetUp() override {
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zoneRec = zone->AddComponent<ContactRecorder>();
        zoneRec->log = &log;
        ball = Ball("Ball", {-4, 0, 0}, 0.5f);
        ball->SetIsKinematic(true);
        ballRec = ball->gameObject()->AddComponent<ContactRecorder>();
        ballRec->log = &log;
    }
    void MoveBallTo(float x) {
        ball->transform()->SetPosition({x, 0, 0});
        world.Step();
    }

    ContactLog log;
    GameObject* zone = nullptr;
    Rigidbody* ball = nullptr;
    ContactRecorder* zoneRec = nullptr;
    ContactRecorder* ballRec = nullptr;
};

TEST_F(ContactTest, TriggerPairEntersOnceStaysWhileOverlappingAndExitsOnce) {
    std::vector<std::string> perStep;
    // Centres off the touching distance (|x| = 1.5), which counts either way.
    for (float x = -3.75f; x <= 3.8f; x += 0.5f) {
        log.lines.clear();
        MoveBallTo(x);
        std::string s;
        for (auto& l : log.lines) s += l + " ";
        perStep.push_back(s);
    }
    // Overlap while |x| < 1.5: x = -1.25 .. 1.25 (steps 5..10).
    ASSERT_EQ(perStep.size(), 16u);
    for (size_t i = 0; i < perStep.size(); ++i) {
        SCOPED_TRACE(i);
        const char* zoneSide =
            i == 5 ? "enter" : (i > 5 && i <= 10 ? "stay" : (i == 11 ? "exit" : nullptr));
        if (!zoneSide) {
            EXPECT_EQ(perStep[i], "");
            continue;
        }
        EXPECT_EQ(perStep[i],
                  std::string("Zone:") + zoneSide + ":Ball Ball:" + zoneSide + ":Zone ");
    }
}

TEST_F(ContactTest, ATriggerOnlyStaticPairNeverReports) {
    // Contact rule: neither side has a body, so a static box inside the static trigger is silent.
    Box("Crate", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<ContactRecorder>()->log = &log;
    world.StepFrames(5);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ContactTest, DestroyingTheOtherSideInACallbackStopsItsCallbacks) {
    // The zone's callback runs first (it was created first) and destroys the ball at once: the
    // ball must get neither this enter nor anything later, and the zone gets no exit.
    zoneRec->onEvent = [this](const std::string& e, Collider*) {
        if (e == "enter") DestroyImmediate(ball->gameObject());
    };
    MoveBallTo(0.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Zone:enter:Ball"});
    world.StepFrames(5);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Zone:enter:Ball"});
}

TEST_F(ContactTest, DeferredDestroyEndsCallbacksAfterTheFrame) {
    ballRec->onEvent = [this](const std::string& e, Collider*) {
        if (e == "enter") Destroy(ball->gameObject());
    };
    MoveBallTo(0.0f);
    world.StepFrames(5);
    EXPECT_EQ(log.Count("Zone:enter:Ball"), 1);
    EXPECT_EQ(log.Count("Ball:enter:Zone"), 1);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ContactTest, DeactivatingASideDropsThePairSilentlyAndReactivatingEntersAgain) {
    MoveBallTo(0.0f);
    MoveBallTo(0.2f);
    ASSERT_EQ(log.Count("Zone:stay:Ball"), 1);
    log.lines.clear();
    ball->gameObject()->SetActive(false);
    world.StepFrames(3);
    EXPECT_TRUE(log.lines.empty());
    ball->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(log.Count("Zone:enter:Ball"), 1);
    EXPECT_EQ(log.Count("Ball:enter:Zone"), 1);
    log.lines.clear();
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    world.StepFrames(2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ContactTest, ADisabledBehaviourGetsNoCallbacksButItsNeighboursDo) {
    ballRec->SetEnabled(false);
    MoveBallTo(0.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Zone:enter:Ball"});
}

class CollisionTest : public PhysicsFixture {};

TEST_F(CollisionTest, ALandingReportsOneEnterWithImpactVelocityAndNormals) {
    ContactLog log;
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<ContactRecorder>();
    groundRec->log = &log;
    Rigidbody* ball = Ball("Ball", {0, 1.5f, 0});
    auto* ballRec = ball->gameObject()->AddComponent<ContactRecorder>();
    ballRec->log = &log;
    world.StepSeconds(3.0);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Ground:collision:Ball", "Ball:collision:Ground"}));
    ASSERT_EQ(ballRec->collisions.size(), 1u);
    const Collision& c = ballRec->collisions[0];
    // Fell 1 m: about sqrt(2 g h) = 4.4 m/s; the ground (other) moves up relative to the ball.
    EXPECT_NEAR(c.relativeVelocity.y, 4.43f, 0.3f);
    EXPECT_NEAR(groundRec->collisions[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    ASSERT_GT(c.contactCount(), 0);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(groundRec->collisions[0].GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(groundRec->collisions[0].rigidbody, ball);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(CollisionTest, ChangingTheStepLengthMidGameKeepsContactsWorking) {
    // Slow motion sets fixedDeltaTime to 0.02 x timeScale. Resting contacts must not re-enter,
    // nothing may sink, and new contacts and trigger pairs keep reporting at every step length.
    ContactLog log;
    Ground()->AddComponent<ContactRecorder>()->log = &log;
    GameObject* zone = Box("Zone", {3, 1, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone->AddComponent<ContactRecorder>()->log = &log;
    Rigidbody* resting = Ball("Resting", {0, 0.5f, 0});
    world.StepSeconds(1.0);
    ASSERT_EQ(log.Count("Ground:collision:Resting"), 1);
    const float steps[] = {0.004f, 0.0004f, 0.05f, 0.02f};
    float x = -2.0f;
    for (float dt : steps) {
        SCOPED_TRACE(dt);
        Time::SetFixedDeltaTime(dt);
        Time::SetTimeScale(dt / 0.02f);
        log.lines.clear();
        Rigidbody* dropped = Ball("Dropped", {x, 1.0f, 0});
        Rigidbody* visitor = Ball("Visitor", {3, 1, 0}, 0.25f);
        visitor->SetIsKinematic(true);
        world.StepSeconds(1.5 * 0.02 / dt);  // about 1.5 s of game time
        EXPECT_EQ(log.Count("Ground:collision:Dropped"), 1);
        EXPECT_EQ(log.Count("Ground:collision:Resting"), 0);
        EXPECT_EQ(log.Count("Zone:enter:Visitor"), 1);
        EXPECT_GT(log.Count("Zone:stay:Visitor"), 0);
        EXPECT_NEAR(dropped->transform()->position().y, 0.5f, 0.03f);
        EXPECT_NEAR(resting->transform()->position().y, 0.5f, 0.03f);
        DestroyImmediate(visitor->gameObject());
        DestroyImmediate(dropped->gameObject());
        x -= 2.0f;
    }
}

}  // namespace
}  // namespace PhysicsTest
