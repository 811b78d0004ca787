// Trails: points laid by distance, aged out by time, and the strip's width and colour.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/TrailRenderer.h"

using namespace Engine;

namespace {
class TrailTest : public ::testing::Test {
protected:
    TrailRenderer* Make() {
        auto* t = GameObject::Create("trail")->AddComponent<TrailRenderer>();
        t->time = 1.0f;
        t->minVertexDistance = 0.5f;
        return t;
    }
    World world;
};
}  // namespace

TEST_F(TrailTest, PointsAreLaidByDistanceAndTheHeadFollows) {
    TrailRenderer* t = Make();
    t->Sample({0, 0, 0}, 0.0f);
    t->Sample({0.1f, 0, 0}, 0.1f);
    ASSERT_EQ(t->positionCount(), 2);
    t->Sample({0.3f, 0, 0}, 0.2f);  // still within 0.5 of the first: the head moves
    ASSERT_EQ(t->positionCount(), 2);
    EXPECT_EQ(t->points().back().position, Vector3(0.3f, 0, 0));
    t->Sample({0.6f, 0, 0}, 0.3f);
    EXPECT_EQ(t->positionCount(), 3);
}

TEST_F(TrailTest, OldPointsFadeOutAfterTime) {
    TrailRenderer* t = Make();
    for (int i = 0; i <= 10; ++i) t->Sample({static_cast<float>(i), 0, 0}, i * 0.25f);
    // At 2.5 s only points laid after 1.5 s remain.
    for (const auto& p : t->points()) EXPECT_GT(p.time, 1.5f);
    EXPECT_EQ(t->positionCount(), 4);
    t->emitting = false;
    t->Sample({10, 0, 0}, 10.0f);
    EXPECT_EQ(t->positionCount(), 0);
}

TEST_F(TrailTest, StripWidthAndColourRunFromHeadToTail) {
    TrailRenderer* t = Make();
    t->startWidth = 1.0f;
    t->endWidth = 0.0f;
    t->colorGradient = Gradient::Between(Color::white(), Color(1, 1, 1, 0));
    t->Sample({0, 0, 0}, 0.0f);
    t->Sample({1, 0, 0}, 0.5f);
    t->Sample({2, 0, 0}, 1.0f - 1e-4f);
    std::vector<ColorVertex> v;
    t->BuildStrip({1, 0, -10}, v);  // looking at the strip from -Z: it spreads along Y
    ASSERT_EQ(v.size(), 8u);        // one quad per segment
    // Newest point: full width and opaque; oldest: no width and transparent.
    const ColorVertex& headLow = v[5];
    const ColorVertex& headHigh = v[6];
    EXPECT_NEAR((headHigh.position - headLow.position).magnitude(), 1.0f, 1e-3f);
    EXPECT_NEAR(headHigh.position.z, 0.0f, 1e-4f) << "the ribbon faces the camera";
    EXPECT_NEAR(headHigh.color.a, 1.0f, 1e-3f);
    EXPECT_NEAR((v[3].position - v[0].position).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(v[0].color.a, 0.0f, 1e-3f);
    EXPECT_NEAR(t->WidthAt(0.5f), 0.5f, 1e-5f);
}

TEST_F(TrailTest, FollowsItsObjectInLateUpdate) {
    TrailRenderer* t = Make();
    t->minVertexDistance = 0.01f;
    for (int i = 0; i < 10; ++i) {
        t->transform()->SetPosition({i * 0.1f, 0, 0});
        world.Step();
    }
    ASSERT_GE(t->positionCount(), 9);
    EXPECT_EQ(t->points().back().position, Vector3(0.9f, 0, 0));
    EXPECT_GT(t->bounds().size().x, 0.8f);
}
