// Interface particles: what a cycle emits, how particles move, fade and die, the pool's bound
// and reuse, drawing through the canvas, repeatable draws, and that they never take pointers.
#include <cmath>

#include "UiTestSupport.h"
#include "engine/render/Texture2D.h"

using namespace UiTest;

namespace {

// Drives one emitter by two routes: Simulate advances it alone by a chosen time, for exact sums on
// position, colour and size, while world.Step() also wakes it and draws it through the canvas.
// Particles come from Play, which starts a cycle with its burst, or from Emit, which adds them at
// once. MakeParticles fixes lifetime, speed and direction so that a test varies just what it is
// about. Positions in particles() are relative to the pivot; those in the canvas vertices are
// canvas units.
class UIParticlesTest : public UiFixture {
protected:
    // Seeded after the base set-up, so each test starts from the same point of the random
    // sequence.
    void SetUp() override {
        UiFixture::SetUp();
        Random::InitState(77);
    }
    // A 100 x 20 emitter centred at (300, 400) on the canvas.
    UIParticles* MakeParticles() {
        RectTransform* rt = Place(RectTransform::Create("fx", canvas), {250, 390, 100, 20});
        // Moving the pivot to the middle would shift the rect, so the anchored position moves with
        // it: 250 + 50 = 300 and 390 + 10 = 400.
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {300, 400};
        auto* fx = rt->gameObject()->AddComponent<UIParticles>();
        // One value means a fixed amount; two, as in {0.3f, 0.6f}, give a range to draw from.
        fx->startLifetime = {2.0f};
        fx->startSpeed = {100.0f};
        fx->spreadAngle = 0;
        return fx;
    }
};

TEST_F(UIParticlesTest, ACycleEmitsItsBurstThenItsRateAndEnds) {
    struct Case {
        int burst;
        float rate, duration;
        int expected;  // emitted by the end of the cycle
    };
    // The third case adds both sources: 4 at once plus 10 a second for 2 s makes 24.
    const Case cases[] = {{6, 0, 1.0f, 6}, {0, 30, 1.0f, 30}, {4, 10, 2.0f, 24}, {0, 0, 1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burst);
        UIParticles* fx = MakeParticles();
        fx->burstCount = c.burst;
        fx->rateOverTime = c.rate;
        fx->duration = c.duration;
        // Longer than the 4 s simulated, and the pool of 200 is larger than any case needs, so the
        // count at the end equals the number emitted.
        fx->startLifetime = {10.0f};
        fx->maxParticles = 200;
        fx->Play();
        EXPECT_EQ(fx->particleCount(), c.burst) << "the burst comes at once";
        // 240 steps of 1/60 s are 4 s, well past the longest cycle of 2 s, so emission beyond the
        // end would show.
        for (int i = 0; i < 240; ++i) fx->Simulate(1.0f / 60.0f);
        EXPECT_EQ(fx->particleCount(), c.expected);
        EXPECT_FALSE(fx->isEmitting());
    }
}

TEST_F(UIParticlesTest, ParticlesRiseFromTheRectFadeAndDie) {
    UIParticles* fx = MakeParticles();
    fx->colorOverLifetime = Gradient::Between(Color::white(), Color::white().WithAlpha(0));
    fx->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 2);
    fx->startSize = {40.0f};
    fx->Emit(20);
    for (const UIParticle& p : fx->particles()) {
        // Half of 100 x 20 on each side of the pivot: 50 across and 10 up or down.
        EXPECT_LE(std::abs(p.position.x), 50.0f) << "starts inside the rect";
        EXPECT_LE(std::abs(p.position.y), 10.0f);
        EXPECT_NEAR(p.velocity.y, 100.0f, 1e-3f) << "straight up by default";
    }
    // Copied as a number, since Simulate changes the particles in place.
    const float y0 = fx->particles()[0].position.y;
    fx->Simulate(1.0f);
    const UIParticle& p = fx->particles()[0];
    EXPECT_NEAR(p.position.y - y0, 100.0f, 1e-3f);
    // After 1 s of a 2 s life the particle is halfway: alpha 0.5, and size 40 x 1.5 = 60.
    EXPECT_NEAR(fx->CurrentColor(p).a, 0.5f, 1e-3f);
    EXPECT_NEAR(fx->CurrentSize(p), 60.0f, 1e-3f);
    // 2.01 s in all passes the lifetime of 2 s. With no particles left and no cycle running, the
    // emitter counts as finished.
    fx->Simulate(1.01f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(UIParticlesTest, GravityAndSwayBendThePath) {
    UIParticles* fx = MakeParticles();
    fx->gravity = {0, -100};
    fx->swayAmplitude = 30;
    fx->Emit(1);
    const Vector2 start = fx->particles()[0].position;
    fx->Simulate(1.0f);
    const UIParticle& p = fx->particles()[0];
    // Gravity of -100 for 1 s takes away the whole starting speed of 100. Had the position moved
    // before the velocity changed, it would stand 100 higher.
    EXPECT_NEAR(p.velocity.y, 0.0f, 1e-3f);
    EXPECT_NEAR(p.position.y - start.y, 0.0f, 1e-3f) << "v dt with v updated first: 100 - 100";
    // The sway is added in the offset used for drawing and is not stored in the position, so it
    // cannot build up from frame to frame.
    const Vector2 drawn = fx->CurrentOffset(p);
    EXPECT_NEAR(drawn.y, p.position.y, 1e-3f) << "an upward stream sways sideways only";
    EXPECT_LE(std::abs(drawn.x - p.position.x), 30.0f + 1e-3f);
}

TEST_F(UIParticlesTest, PoolIsBoundedReservedAndReused) {
    UIParticles* fx = MakeParticles();
    fx->maxParticles = 16;
    fx->looping = true;
    fx->rateOverTime = 50;
    // At 50 a second and about 0.45 s each, some 22 particles would be alive, so the pool of 16
    // keeps running into its bound.
    fx->startLifetime = {0.3f, 0.6f};
    world.Step();  // wakes it: the pool is reserved
    const auto* storage = fx->particles().data();
    const auto capacity = fx->particles().capacity();
    EXPECT_GE(capacity, 16u);
    // Asking for more than there is room for fills the pool and drops the rest.
    fx->Emit(100);
    EXPECT_EQ(fx->particleCount(), 16);
    fx->Play();
    // 300 frames last many times longer than the longest life of 0.6 s, so slots must be used
    // again and again.
    for (int i = 0; i < 300; ++i) {
        world.Step();
        ASSERT_LE(fx->particleCount(), 16);
    }
    EXPECT_GT(fx->particleCount(), 0) << "looping keeps it going";
    EXPECT_EQ(fx->particles().data(), storage) << "no reallocation in steady frames";
    EXPECT_EQ(fx->particles().capacity(), capacity);

    fx->Stop();
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_GT(fx->particleCount(), 0) << "a stop lets the particles out live on";
    // With true the living particles are removed as well.
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(UIParticlesTest, DrawsOneQuadPerParticleAroundThePivot) {
    UIParticles* fx = MakeParticles();
    fx->startSize = {40.0f};
    fx->color = Color(1, 0, 0, 0.5f);
    fx->spreadAngle = 0;
    RectTransform::Find(fx->gameObject())->sizeDelta = {0, 0};  // every particle at the pivot
    // This step wakes the emitter; the next one moves the three particles by one frame and draws
    // them.
    world.Step();
    fx->Emit(3);
    world.Step();
    const auto& v = Canvas2D::vertices();
    ASSERT_EQ(v.size(), 3u * 6u);
    const float dy = 100.0f / 60.0f;  // one frame up
    for (const CanvasVertex& vertex : v) {
        // A quad of size 40 has its corners 20 to either side of the centre; the absolute value
        // accepts both sides.
        EXPECT_NEAR(std::abs(vertex.position.x - 300.0f), 20.0f, 1e-2f);
        EXPECT_NEAR(std::abs(vertex.position.y - (400.0f + dy)), 20.0f, 1e-2f);
        EXPECT_FLOAT_EQ(vertex.color.r, 1.0f);
        EXPECT_FLOAT_EQ(vertex.color.a, 0.5f);
    }
    EXPECT_EQ(Canvas2D::batches().back().texture, Texture2D::softDotTexture().get());
}

TEST_F(UIParticlesTest, SameSeedGivesTheSameParticles) {
    auto run = [&](std::uint32_t seed) {
        // Seeded before anything is drawn from the sequence, so a run depends on its seed and not
        // on the runs before it.
        Random::InitState(seed);
        UIParticles* fx = MakeParticles();
        fx->startSpeed = {50, 300};
        fx->spreadAngle = 40;
        fx->startSize = {10, 80};
        fx->burstCount = 10;
        fx->Play();
        // Well short of the 2 s lifetime, so the whole burst is still there to compare.
        fx->Simulate(0.5f);
        std::vector<float> out;
        for (const UIParticle& p : fx->particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
            out.push_back(p.startSize);
        }
        // The values are already copied out, so the emitter can go and the next run starts without
        // it.
        Destroy(fx->gameObject());
        return out;
    };
    // Compared exactly, without tolerance: the same seed must give the same arithmetic.
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST_F(UIParticlesTest, NeverTakesPointers) {
    UIParticles* fx = MakeParticles();
    fx->raycastTarget = true;  // even when asked to
    fx->Emit(5);
    world.Step();
    // The point is the emitter's centre, so a hit would be found if the emitter took part in
    // raycasts.
    EXPECT_EQ(CanvasSystem::Of(&world)->Raycast({300, 400}), nullptr);
}

}  // namespace
