// Bands the renderer leaves the sky out of and draws the ground without mipmaps in: every row
// promised holds when checked pixel by pixel, and the promise is not needlessly small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/render/ViewportBands.h"

namespace BriskTest {
namespace {

using namespace Engine;

constexpr float kW = 270, kH = 585;  // a phone's shape, small enough to check every pixel

struct Pose {
    const char* name;
    Vector3 eye, euler;
};

// The shooter's views of its ground and a few harder ones.
const Pose kPoses[] = {
    {"eye height, looking ahead", {0, 1.8f, -2}, {8, 0, 0}},
    {"turned", {3, 1.8f, 10}, {8, 35, 0}},
    {"rolled", {0, 1.8f, -2}, {8, 0, 25}},
    {"looking down", {0, 3, 10}, {70, 0, 0}},
    {"near an edge", {18, 1.8f, 100}, {5, 60, 0}},
};

struct View {
    Matrix4x4 view, projection, inverse;
    explicit View(const Pose& p) {
        view = Matrix4x4::TRS(p.eye, Quaternion::Euler(p.euler), Vector3::one()).inverse();
        projection = Matrix4x4::Perspective(60, kW / kH, 0.05f, 500);
        inverse = (projection * view).inverse();
    }
    // Where the ray through pixel (x, y) meets the plane y = 0, or false (parallel, behind).
    bool OnGround(float x, float y, Vector3& hit) const {
        const float nx = 2 * x / kW - 1, ny = 2 * y / kH - 1;
        const Vector3 a = inverse.MultiplyPoint({nx, ny, -1}),
                      b = inverse.MultiplyPoint({nx, ny, 1});
        const Vector3 d = b - a;
        if (std::abs(d.y) < 1e-9f) return false;
        const float t = -a.y / d.y;
        if (t < 0) return false;
        hit = a + d * t;
        return true;
    }
};

// The top of the shooter's ground, 40 x 120.
const Vector3 kGround[4] = {{-20, 0, -10}, {-20, 0, 110}, {20, 0, 110}, {20, 0, -10}};

bool OnGroundTop(const Vector3& p) { return p.x > -20 && p.x < 20 && p.z > -10 && p.z < 110; }

TEST(ViewportBands, FilledRowsAreCoveredPixelByPixelAndCloseToAllThatAre) {
    for (const Pose& pose : kPoses) {
        const View v(pose);
        const ViewportBands bands(v.view, v.projection, kW, kH);
        const int rows = bands.FilledRows(kGround, 4, static_cast<int>(kH));
        // The rows truly covered: every pixel centre's ray lands on the ground's top.
        int truth = 0;
        for (int y = 0; y < static_cast<int>(kH); ++y) {
            bool all = true;
            for (int x = 0; x < static_cast<int>(kW) && all; ++x) {
                Vector3 hit;
                all = v.OnGround(x + 0.5f, y + 0.5f, hit) && OnGroundTop(hit);
            }
            if (!all) break;
            truth = y + 1;
        }
        EXPECT_LE(rows, truth) << pose.name;
        EXPECT_GE(rows, truth - 4) << pose.name;
    }
}

TEST(ViewportBands, MagnifiedRowsShowEveryTexelOverMoreThanAPixel) {
    // A texel every half metre; the top face as the renderer splits it, two triangles.
    const Vector2 texel[4] = {{-40, -20}, {-40, 220}, {40, 220}, {40, -20}};
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const Pose& pose : kPoses) {
        const View v(pose);
        const ViewportBands bands(v.view, v.projection, kW, kH);
        int rows = static_cast<int>(kH);
        for (const auto& t : triangles) {
            const Vector3 p[3] = {kGround[t[0]], kGround[t[1]], kGround[t[2]]};
            const Vector2 q[3] = {texel[t[0]], texel[t[1]], texel[t[2]]};
            rows = std::min(rows, bands.MagnifiedRows(p, q, ViewportBands::kMagnified, rows));
        }
        // Texels per pixel by differences to the neighbours, as a GL measures it.
        auto scale = [&](int x, int y, float& out) {
            Vector3 c, r, u;
            if (!v.OnGround(x + 0.5f, y + 0.5f, c) || !v.OnGround(x + 1.5f, y + 0.5f, r) ||
                !v.OnGround(x + 0.5f, y + 1.5f, u) || !OnGroundTop(c))
                return false;
            out = 2 * std::max(std::hypot(r.x - c.x, r.z - c.z), std::hypot(u.x - c.x, u.z - c.z));
            return true;
        };
        int truth = 0;  // rows whose every ground pixel is magnified
        for (int y = 0; y < static_cast<int>(kH); ++y) {
            bool all = true;
            for (int x = 0; x < static_cast<int>(kW) && all; ++x) {
                float s;
                if (scale(x, y, s)) all = s <= 1;
            }
            if (!all) break;
            truth = y + 1;
        }
        EXPECT_LE(rows, truth) << pose.name;
        if (truth == static_cast<int>(kH)) continue;
        EXPECT_GE(rows, truth / 3) << pose.name << ": " << rows << " of " << truth;
    }
}

TEST(ViewportBands, NothingOfABoxShowsAboveTheRowsItReaches) {
    struct Box {
        const char* name;
        Vector3 min, max;
    };
    const Box boxes[] = {
        {"the ground, reaching behind the eye", {-20, -1, -10}, {20, 0, 110}},
        {"someone ahead", {-0.4f, 0, 8}, {0.4f, 1.9f, 8.6f}},
        {"the hand, close to the eye", {0.1f, 1.3f, -1.8f}, {0.3f, 1.6f, -1.5f}},
        {"over the eye", {-1, 2.5f, -3}, {1, 3, 1}},
    };
    for (const Pose& pose : kPoses) {
        const View v(pose);
        const ViewportBands bands(v.view, v.projection, kW, kH);
        const Matrix4x4 vp = v.projection * v.view;
        for (const Box& b : boxes) {
            const int rows = bands.ReachedRows(b.min, b.max);
            // The highest pixel of points all over the box, where they are in front of the eye.
            float top = -1;
            constexpr int kSteps = 24;
            for (int i = 0; i <= kSteps; ++i)
                for (int j = 0; j <= kSteps; ++j)
                    for (int k = 0; k <= kSteps; ++k) {
                        const Vector3 p(b.min.x + (b.max.x - b.min.x) * i / kSteps,
                                        b.min.y + (b.max.y - b.min.y) * j / kSteps,
                                        b.min.z + (b.max.z - b.min.z) * k / kSteps);
                        const Vector3 view = v.view.MultiplyPoint3x4(p);
                        if (view.z < 0.05f) continue;
                        const Vector3 ndc = vp.MultiplyPoint(p);
                        if (std::abs(ndc.x) > 1) continue;
                        top = std::max(top, (ndc.y + 1) * 0.5f * kH);
                    }
            if (top < 0) continue;  // nothing of it on screen across
            EXPECT_GE(static_cast<float>(rows), std::min(top, kH)) << pose.name << ", " << b.name;
        }
    }
    // A box behind the eye reaches no row.
    const View v(kPoses[0]);
    const ViewportBands bands(v.view, v.projection, kW, kH);
    EXPECT_EQ(bands.ReachedRows({-1, 0, -8}, {1, 2, -6}), 0);
}

TEST(ViewportBands, FacesTheGlCullsOrCannotSeeCountForNothing) {
    const View v(kPoses[0]);
    const ViewportBands bands(v.view, v.projection, kW, kH);
    // The top face turns clockwise seen from above: front-facing for the eye above it.
    const Vector3 &a = kGround[0], &b = kGround[1], &c = kGround[2];
    struct Case {
        int cull;
        bool mirrored, drawn;
    };
    for (const Case& k : {Case{0, false, true}, Case{2, false, true}, Case{1, false, false},
                          Case{2, true, false}, Case{1, true, true}})
        EXPECT_EQ(bands.Drawn(a, b, c, k.cull, k.mirrored), k.drawn)
            << "cull " << k.cull << " mirrored " << k.mirrored;

    // Behind the eye, beyond the far plane, or not convex: nothing promised.
    const Vector3 behind[4] = {{-20, 0, -60}, {-20, 0, -10}, {20, 0, -10}, {20, 0, -60}};
    EXPECT_EQ(bands.FilledRows(behind, 4, static_cast<int>(kH)), 0);
    const Vector3 beyond[4] = {{-2000, 0, 600}, {-2000, 0, 900}, {2000, 0, 900}, {2000, 0, 600}};
    EXPECT_EQ(bands.FilledRows(beyond, 4, static_cast<int>(kH)), 0);
    const Vector3 dart[4] = {{-20, 0, -10}, {0, 0, 2}, {20, 0, -10}, {0, 0, 110}};
    EXPECT_EQ(bands.FilledRows(dart, 4, static_cast<int>(kH)), 0);

    // An orthographic camera has no mipmap bands (texel scale does not fall with distance).
    const ViewportBands flat(v.view, Matrix4x4::Ortho(-5, 5, -8, 8, 0.1f, 100), kW, kH);
    const Vector3 p[3] = {a, b, c};
    const Vector2 q[3] = {{0, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(flat.MagnifiedRows(p, q, ViewportBands::kMagnified, static_cast<int>(kH)), 0);
}

}  // namespace
}  // namespace BriskTest
