// CPU particles: seeded emission, lifetimes, gravity, bursts across cycles, stopping, and the
// billboards they are drawn with.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"

using namespace Engine;

namespace {

// Drives particle systems by hand with fixed time steps and compares counts, positions and colours
// with values worked out in advance. Make returns a stopped, empty system with a fixed seed and no
// continuous emission, so what appears comes from what the test asks for. Tests set the start
// values first, then call Play or Emit, then Simulate. One test leaves the defaults on and lets
// the World's frame clock advance the system instead.
class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make() {
        GameObject* go = GameObject::Create("ps");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 42;
        ps->rateOverTime = 0;
        // Adding the component has already started it playing, so turning playOnAwake off
        // afterwards is not enough. The stop also drops whatever has been emitted.
        ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
        return ps;
    }
    World world;
};

}  // namespace

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    ParticleSystem* a = Make();
    ParticleSystem* b = Make();
    for (ParticleSystem* ps : {a, b}) {
        // Start values are ranges, so equal results show that the random draws repeat and not
        // merely that the settings match.
        ps->startSpeed = {1, 6};
        ps->startLifetime = {1, 3};
        ps->shape = ParticleShape::Sphere;
        ps->Play();
        ps->Emit(50);
        ps->Simulate(0.25f);
    }
    ASSERT_EQ(a->particleCount(), 50);
    ASSERT_EQ(b->particleCount(), 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].startLifetime, b->particles()[i].startLifetime);
    }
    ParticleSystem* c = Make();
    // Only a different seed can move the first particle here: its speed range, shape and time step
    // match those of a.
    c->randomSeed = 43;
    c->startSpeed = {1, 6};
    c->shape = ParticleShape::Sphere;
    c->Play();
    c->Emit(50);
    c->Simulate(0.25f);
    EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
}

TEST_F(ParticleTest, StartValuesStayInTheirRanges) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {2, 4};
    ps->startLifetime = {0.5f, 0.7f};
    ps->startSize = {0.1f, 0.3f};
    ps->shape = ParticleShape::Cone;
    ps->shapeAngle = 20;
    // With no radius the particles leave from a single point, and the check on direction below is
    // left with the cone's angle alone.
    ps->shapeRadius = 0;
    ps->gameObject()->transform()->SetEulerAngles({-90, 0, 0});  // cone up
    ps->Emit(200);
    for (const Particle& p : ps->particles()) {
        float speed = p.velocity.magnitude();
        // Speed is recovered from the velocity's length, which rounds, so it gets a small slack.
        // Lifetime and size are stored as drawn and are compared exactly.
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        EXPECT_GE(p.startLifetime, 0.5f);
        EXPECT_LE(p.startLifetime, 0.7f);
        EXPECT_GE(p.startSize, 0.1f);
        EXPECT_LE(p.startSize, 0.3f);
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::up()), 20.0f + 1e-2f);
    }
}

TEST_F(ParticleTest, GravityAndLifetime) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 0;
    ps->startLifetime = 1.0f;
    ps->gravityModifier = 2;
    ps->Emit(3);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 3);
    // Twice normal gravity for half a second: 2 * -9.81 * 0.5 = -9.81.
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f, 1e-3f);
    // The age is now 0.99 s, just short of the 1 s lifetime. The next step takes it to 1.01 s and
    // all three expire.
    ps->Simulate(0.49f);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, EmitRespectsMaxParticles) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 10;
    ps->Emit(4);
    // There is room for only 6 more, so the other 94 are dropped instead of replacing live
    // particles.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 10);
}

// Bursts fire once per cycle whatever the step sizes, including a step across the loop.
TEST_F(ParticleTest, BurstsFireOncePerCycleForAnyStepSize) {
    for (float dt : {0.01f, 0.1f, 0.3f, 0.7f}) {
        ParticleSystem* ps = Make();
        ps->duration = 1.0f;
        ps->looping = true;
        // Nothing dies during the test, so the live count equals the number emitted.
        ps->startLifetime = 100;
        ps->bursts = {{0.0f, 5}, {0.5f, 2}};
        ps->Play();
        // Rounding to the nearest step avoids losing one when the division falls just under a
        // whole number. All four step sizes end at about 2.1 s.
        int steps = static_cast<int>(std::lround(2.1f / dt));  // two cycles and a bit
        for (int i = 0; i < steps; ++i) ps->Simulate(dt);
        // Cycles started at 0, 1 and 2 s; the half-second bursts of the first two cycles.
        float end = dt * steps;
        // Ending at 2.1 s gives 15 + 4 = 19. With a step of 0.7, the second step runs from 0.7 to
        // 1.4 and so crosses the loop at 1 s, where the first burst must still fire once.
        int expected = 5 * 3 + 2 * (end > 2.5f ? 3 : 2);
        EXPECT_EQ(ps->particleCount(), expected) << "dt " << dt;
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleTest, RateOverTimeAccumulatesAcrossFrames) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 30;
    ps->startLifetime = 100;
    ps->Play();
    // Each frame is due half a particle. The fraction has to be carried over, or rounding down
    // would emit nothing at all.
    for (int i = 0; i < 60; ++i) ps->Simulate(1.0f / 60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleTest, StopKeepsTheParticlesClearDropsThem) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 1;
    ps->rateOverTime = 100;
    ps->Play();
    ps->Simulate(0.1f);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    // A plain stop only ends emission; the system counts as alive until its last particle is gone.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), alive) << "no new ones, old ones live on";
    // The particles are now more than 1 s old and have expired, and only with them gone is the
    // system expected to report itself stopped.
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    ps->Simulate(0.1f);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, AOneShotSystemStopsAfterItsDuration) {
    ParticleSystem* ps = Make();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 20;
    ps->startLifetime = 0.2f;
    ps->Play();
    // This runs for 1.5 s, well past the 0.5 s of emission plus the 0.2 s that the last particle
    // can live.
    for (int i = 0; i < 30; ++i) ps->Simulate(0.05f);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, PlayOnAwakeRunsOnTheFrameClock) {
    GameObject* go = GameObject::Create("auto");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on awake, 10 per second
    ps->startLifetime = 100;
    EXPECT_TRUE(ps->isPlaying());
    world.StepSeconds(1.0);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->Pause();
    world.StepSeconds(1.0);
    // Without the pause a second at this rate would have brought the count to about 20.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
}

TEST_F(ParticleTest, ColourAndSizeOverLifetime) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 2;
    ps->startSpeed = 0;
    ps->startSize = 2;
    // Equal ends of the range make the start colour exactly white, so the gradient's colour comes
    // through unchanged.
    ps->startColorMin = ps->startColorMax = Color(1, 1, 1, 1);
    ps->colorOverLifetime = Gradient::Between(Color::red(), Color(0, 0, 1, 0));
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->Emit(1);
    // One second of a two-second life is the halfway point. Red mixed with transparent blue gives
    // (0.5, 0, 0.5, 0.5), and the size is 2 * 0.5 = 1.
    ps->Simulate(1.0f);
    const Particle& p = ps->particles()[0];
    EXPECT_EQ(ps->CurrentColor(p), Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_NEAR(ps->CurrentSize(p), 1.0f, 1e-5f);
}

TEST_F(ParticleTest, BillboardsFaceTheCameraAndAreSortedFarthestFirst) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 3;
    ps->Emit(20);
    Vector3 right(1, 0, 0), up(0, 1, 0), eye(0, 0, -10);
    std::vector<ColorVertex> v;
    ps->BuildBillboards(right, up, &eye, v);
    // Twenty particles with four corners each; the loop steps through them one quad at a time.
    ASSERT_EQ(v.size(), 80u);
    float lastDist = 1e9f;
    for (std::size_t q = 0; q < v.size(); q += 4) {
        // Corners bottom-left, bottom-right, top-right, top-left, 0.5 apart in the camera plane.
        EXPECT_EQ(v[q + 1].position - v[q].position, Vector3(0.5f, 0, 0));
        EXPECT_EQ(v[q + 3].position - v[q].position, Vector3(0, 0.5f, 0));
        // The midpoint of two opposite corners is the particle's centre. Squared distance gives
        // the same order as distance, without a root.
        Vector3 c = (v[q].position + v[q + 2].position) * 0.5f;
        float d = (c - eye).sqrMagnitude();
        EXPECT_LE(d, lastDist + 1e-4f);
        lastDist = d;
    }
}

TEST_F(ParticleTest, LocalSimulationFollowsTheEmitter) {
    ParticleSystem* ps = Make();
    ps->simulationSpace = ParticleSimulationSpace::Local;
    ps->startSpeed = 0;
    ps->shapeRadius = 0;
    ps->Emit(1);
    // Moving the emitter after the emission is what tells the two spaces apart: a local particle
    // moves along to x = 5, while w's particle, in the default space, stays where it was emitted.
    ps->gameObject()->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(ps->WorldPosition(ps->particles()[0]), Vector3(5, 0, 0));
    ParticleSystem* w = Make();
    w->startSpeed = 0;
    w->shapeRadius = 0;
    w->Emit(1);
    w->gameObject()->transform()->SetPosition({5, 0, 0});
    EXPECT_EQ(w->WorldPosition(w->particles()[0]), Vector3(0, 0, 0));
}
