// Aiming as a player sees it: while a finger is held, a marker shows the point a release there
// would throw at, the same size on screen near and far, gone once the finger lifts or throwing
// is off; the projectile held in the hand stays small and in the corner, clear of the target;
// and a throw that meets nothing shrinks away past the play area instead of hanging in the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/AimMarker.h"
#include "gameplay/MissedThrow.h"
#include "gameplay/TRW_Projectile.h"
#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

class AimTest : public ShooterFixture {
protected:
    void SetUp() override {
        LevelSpec spec;
        spec.zones.push_back({{{-3, 0, 60}, {3, 0, 60}}, {}, false});
        spec.walkSpeed = 0.5f;
        Boot(spec);
    }
    void Play() {
        StartGame();
        world.StepSeconds(1.0);
        ASSERT_TRUE(thrower().canShoot);
    }
    AimMarker& marker() { return *thrower().GetComponent<AimMarker>(); }
    GameObject* Wall(float z) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 2, z});
        wall->AddComponent<BoxCollider>()->SetSize({40, 4, 1});
        return wall;
    }
    Vector2 Pixel(Vector2 normalised) {
        return {normalised.x * static_cast<float>(Screen::width()),
                normalised.y * static_cast<float>(Screen::height())};
    }
    // The marker's diameter as a fraction of the screen's height.
    float MarkerOnScreen() {
        Camera& cam = camera();
        const Vector3 at = marker().marker->position();
        const float d = Vector3::Distance(cam.transform()->position(), at);
        const float size = marker().marker->localScale().x;
        return size / (2.0f * d * std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad));
    }
};

// Held, the marker sits where the release then throws; it follows the finger, and goes when the
// finger lifts.
TEST_F(AimTest, TheMarkerShowsWhereAReleaseThrowsWhileTheFingerIsHeld) {
    Wall(15.0f);
    Play();
    EXPECT_FALSE(marker().shown());
    script().Down(0, Pixel({0.3f, 0.5f}));
    world.Step();
    ASSERT_TRUE(marker().shown());
    const Vector3 first = marker().aimPoint();
    script().Move(0, Pixel({0.6f, 0.6f}));
    world.Step();
    EXPECT_GT(Vector3::Distance(marker().aimPoint(), first), 1.0f);
    const Vector3 aimed = marker().aimPoint();
    EXPECT_NEAR(aimed.z, 14.5f, 1e-3f);  // on the wall's near face
    script().Up(0, Pixel({0.6f, 0.6f}));
    world.Step();
    EXPECT_FALSE(marker().shown());
    world.StepSeconds(0.3);
    std::vector<SimpleProjectile*> thrown = Projectiles();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_LT(Vector3::Distance(thrown[0]->target, aimed), 1e-3f);
}

TEST_F(AimTest, NoMarkerWhileThrowingIsOff) {
    script().Down(0, Pixel({0.5f, 0.5f}));  // before the game starts
    world.StepFrames(5);
    EXPECT_FALSE(marker().shown());
    script().Up(0, Pixel({0.5f, 0.5f}));
    world.Step();
    Play();
    thrower().CanShoot(false);  // travelling
    script().Down(0, Pixel({0.5f, 0.5f}));
    world.StepFrames(5);
    EXPECT_FALSE(marker().shown());
    thrower().CanShoot(true);
    world.Step();
    EXPECT_TRUE(marker().shown());
}

// Near, far, or over the sky, the marker keeps its size on screen.
TEST_F(AimTest, TheMarkerKeepsItsSizeOnScreen) {
    Play();
    struct Case {
        const char* what;
        float wallZ;  // 0: none, the sky
        Vector2 finger;
    };
    const Case cases[] = {
        {"near wall", 8, {0.5f, 0.45f}}, {"far wall", 40, {0.5f, 0.45f}}, {"sky", 0, {0.5f, 0.9f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = c.wallZ > 0 ? Wall(c.wallZ) : nullptr;
        script().Down(0, Pixel(c.finger));
        world.Step();
        ASSERT_TRUE(marker().shown());
        EXPECT_NEAR(MarkerOnScreen(), marker().screenFraction, 1e-3f);
        // In front of what it marks, towards the eye.
        EXPECT_LT(Vector3::Distance(camera().transform()->position(), marker().marker->position()),
                  Vector3::Distance(camera().transform()->position(), marker().aimPoint()));
        script().Cancel(0, Pixel(c.finger));
        world.Step();
        if (wall) DestroyImmediate(wall);
    }
}

// The projectile in the hand, at rest, takes about a tenth of the screen's width and stays in
// the lower right, away from the middle where the targets are, in both phone shapes.
TEST_F(AimTest, TheHeldProjectileIsSmallAndClearOfTheTarget) {
    for (Vector2 size : {Vector2{540, 960}, Vector2{1080, 2340}}) {
        SCOPED_TRACE(size.x);
        Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y));
        world.StepFrames(2);
        TRW_Projectile* held = thrower().fake.get();
        ASSERT_TRUE(held);
        Camera& cam = camera();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (MeshRenderer* r : held->GetComponentsInChildren<MeshRenderer>())
            for (const Vector3& v : r->mesh()->vertices()) {
                const Vector3 s = cam.WorldToScreenPoint(r->transform()->TransformPoint(v));
                minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
                minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
            }
        const float w = static_cast<float>(cam.pixelWidth());
        const float h = static_cast<float>(cam.pixelHeight());
        // About a tenth: 11% of the width at 540x960, 13% on the narrower-angled 1080x2340.
        EXPECT_LE(maxX - minX, 0.14f * w);
        EXPECT_GT(minX, 0.5f * w);   // right half
        EXPECT_LT(maxY, 0.35f * h);  // low
    }
    Screen::Reset();
}

// A throw at nothing shrinks away once it has flown past the play area, and flies on; one that
// is aimed at something keeps its look.
TEST_F(AimTest, AThrowAtNothingShrinksAwayAndFliesOn) {
    Wall(15.0f);
    Play();
    Tap({0.5f, 0.45f});  // the wall
    Tap({0.5f, 0.95f});  // the sky above it
    world.StepSeconds(0.3);
    std::vector<SimpleProjectile*> thrown = Projectiles();
    ASSERT_EQ(thrown.size(), 2u);
    std::sort(thrown.begin(), thrown.end(),
              [](auto* a, auto* b) { return a->target.sqrMagnitude() < b->target.sqrMagnitude(); });
    SimpleProjectile* atWall = thrown[0];
    SimpleProjectile* atSky = thrown[1];
    EXPECT_EQ(atWall->GetComponent<MissedThrow>(), nullptr);
    ASSERT_NE(atSky->GetComponent<MissedThrow>(), nullptr);
    const Vector3 scale = atSky->rootProjectile->localScale();

    world.StepSeconds(1.5);  // 15 units: still in view and whole
    EXPECT_EQ(atSky->rootProjectile->localScale(), scale);
    world.StepSeconds(2.0);  // past 30 units
    EXPECT_EQ(atSky->rootProjectile->localScale(), Vector3::zero());
    EXPECT_FALSE(atSky->GetComponentInChildren<TrailRenderer>(true)->enabled());
    const Vector3 before = atSky->transform()->position();
    world.StepSeconds(0.5);
    EXPECT_GT(Vector3::Distance(atSky->transform()->position(), before), 4.0f);
    EXPECT_TRUE(atWall->isFixed);
    EXPECT_NE(atWall->rootProjectile->localScale(), Vector3::zero());
}

}  // namespace
}  // namespace ShooterTest
