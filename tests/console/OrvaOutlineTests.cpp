// The outline and shadow copies an interface graphic gets each time its mesh is made: how many,
// in which order and where, in which colour, and the graphic itself left untouched on top.
#include <gtest/gtest.h>

#include <vector>

#include "console/shaders/OrvaOutline.h"
#include "engine/Engine.h"
#include "engine/ui/ListPool.h"

using namespace OrvaGames::Internal::Shaders;
using Engine::Vector2;
using Engine::Vector4;
using Engine::UI::Color32;
using Engine::UI::UIVertex;
using Engine::UI::VertexHelper;

namespace {

// Runs the outline effect's mesh step on a hand-made quad and checks the resulting vertices one by
// one. The fixture sets a red effect, a shift of (2, 3) and an extra offset of (10, 20); a test
// then changes the settings it is about, passes a mesh to ModifyMesh and reads the same helper
// back. Copies come first and the source vertices last, so vertex i of copy k sits at k * n + i.
// The last test works on a plain vertex list and runs single passes over a range of it.
class OrvaOutlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = Engine::GameObject::Create("Label");
        outline = go->AddComponent<OrvaOutline>();
        outline->effectColor = Engine::Color(1, 0, 0, 1);
        outline->effectDistance = Vector2(2, 3);
        outline->offset = Vector2(10, 20);
        // Off by default here, so the copies take alpha 255 from the effect colour although the
        // quad's vertices carry 200.
        outline->useGraphicAlpha = false;
    }
    // A quad as two triangles, each vertex with its own position, alpha 200 and uv1 (0, 0, 7, 7).
    static VertexHelper Quad() {
        VertexHelper vh;
        // Corners (0, 0) and (100, 50) appear twice because the triangles are listed in full,
        // without indices.
        const float xs[6] = {0, 100, 100, 0, 100, 0}, ys[6] = {0, 0, 50, 0, 50, 50};
        for (int i = 0; i < 6; ++i) {
            UIVertex v;
            v.position = Engine::Vector3(xs[i], ys[i], 5);
            v.color = Color32{10, 20, 30, 200};
            v.uv0 = Vector4{xs[i] / 100, ys[i] / 50, 0, 0};
            v.uv1 = Vector4{0, 0, 7, 7};
            vh.AddVert(v);
        }
        return vh;
    }
    Engine::World world;
    Engine::GameObject* go = nullptr;
    OrvaOutline* outline = nullptr;
};

struct ModeCase {
    OutlineMode mode;
    // The length of this list also gives the expected number of copies.
    std::vector<Vector2> shifts;  // of the copies, in draw order, before `offset`
};

TEST_F(OrvaOutlineTest, CopiesComeInPassOrderAndTheGraphicLast) {
    const ModeCase cases[] = {
        {OutlineMode::Shadow, {{2, 3}}},
        {OutlineMode::OutlineLowRes, {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}}},
        {OutlineMode::OutlineHighRes,
         {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}, {0, -3}, {0, 3}, {-2, 0}, {2, 0}}},
    };
    // Kept const as the reference; ModifyMesh rewrites the helper it is given, so each mode starts
    // from a fresh copy.
    const VertexHelper source = Quad();
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        outline->outlineMode = c.mode;
        VertexHelper vh = source;
        outline->ModifyMesh(vh);
        const auto& out = vh.vertices();
        const std::size_t n = source.vertices().size();
        // Six source vertices give 12, 30 and 54 for the three modes. A wrong size must stop the
        // test, since the loops below index by it.
        ASSERT_EQ(out.size(), n * (c.shifts.size() + 1));
        for (std::size_t k = 0; k < c.shifts.size(); ++k) {
            for (std::size_t i = 0; i < n; ++i) {
                const UIVertex& src = source.vertices()[i];
                const UIVertex& v = out[k * n + i];
                // In the first copy, vertex 1 at (100, 0) goes to (100 + 2 + 10, 0 + 3 + 20) =
                // (112, 23).
                EXPECT_FLOAT_EQ(v.position.x, src.position.x + c.shifts[k].x + 10) << k << "," << i;
                EXPECT_FLOAT_EQ(v.position.y, src.position.y + c.shifts[k].y + 20) << k << "," << i;
                EXPECT_FLOAT_EQ(v.position.z, 5);
                EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
                EXPECT_FLOAT_EQ(v.uv0.x, src.uv0.x);
                EXPECT_EQ(v.uv1.x, 1);
                EXPECT_EQ(v.uv1.y, 0);
                EXPECT_EQ(v.uv1.z, 0);
                EXPECT_EQ(v.uv1.w, 1);
            }
        }
        // The graphic itself, untouched, drawn on top.
        for (std::size_t i = 0; i < n; ++i) {
            const UIVertex& v = out[c.shifts.size() * n + i];
            const UIVertex& src = source.vertices()[i];
            EXPECT_EQ(v.position.x, src.position.x);
            EXPECT_EQ(v.position.y, src.position.y);
            EXPECT_EQ(v.color, src.color);
            // The 7 set by Quad() marks a source vertex, because a copy has its uv1 replaced by
            // (1, 0, 0, 1).
            EXPECT_EQ(v.uv1.z, 7);
        }
    }
}

TEST_F(OrvaOutlineTest, GraphicAlphaScalesTheCopiesAlphaInWholeSteps) {
    struct AlphaCase {
        bool useGraphicAlpha;
        std::uint8_t effectAlpha, vertexAlpha, copyAlpha;
    };
    const AlphaCase cases[] = {
        {true, 255, 128, 128}, {false, 255, 128, 255},
        {true, 128, 128, 64},  // 128 * 128 / 255 = 64.25, truncated
        {true, 255, 0, 0},     {false, 51, 0, 51},
    };
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.useGraphicAlpha << " " << int(c.effectAlpha) << " "
                                          << int(c.vertexAlpha));
        outline->useGraphicAlpha = c.useGraphicAlpha;
        outline->effectColor = Color32{0, 0, 0, c.effectAlpha}.ToColor();
        VertexHelper vh = Quad();
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        for (auto& v : stream) v.color.a = c.vertexAlpha;
        // Emptied first so that the edited vertices replace the old six instead of joining them.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
        outline->ModifyMesh(vh);
        // The mode is left at its default, which has to make one copy: vertices 0 to 5 are the
        // copy and 6 to 11 the graphic.
        ASSERT_EQ(vh.vertices().size(), 12u);
        EXPECT_EQ(vh.vertices()[0].color.a, c.copyAlpha);
        EXPECT_EQ(vh.vertices()[6].color.a, c.vertexAlpha);
    }
}

TEST_F(OrvaOutlineTest, ADisabledOrInactiveEffectLeavesTheMeshAsItWas) {
    outline->outlineMode = OutlineMode::OutlineHighRes;
    auto same = [](const VertexHelper& a, const VertexHelper& b) {
        if (a.vertices().size() != b.vertices().size()) return false;
        for (std::size_t i = 0; i < a.vertices().size(); ++i) {
            const UIVertex &x = a.vertices()[i], &y = b.vertices()[i];
            if (x.position.x != y.position.x || x.position.y != y.position.y ||
                !(x.color == y.color) || x.uv1.z != y.uv1.z)
                return false;
        }
        return true;
    };
    outline->SetEnabled(false);
    VertexHelper vh = Quad();
    outline->ModifyMesh(vh);
    EXPECT_TRUE(same(vh, Quad()));
    // Enabled again before the object is deactivated, so the second check depends on the inactive
    // object alone.
    outline->SetEnabled(true);
    go->SetActive(false);
    outline->ModifyMesh(vh);
    EXPECT_TRUE(same(vh, Quad()));
    go->SetActive(true);
    outline->ModifyMesh(vh);
    // The mesh still had its six vertices, so eight copies plus the graphic give 6 * 9 = 54. This
    // also shows that the earlier calls had an effect to suppress.
    EXPECT_EQ(vh.vertices().size(), 54u);
}

TEST_F(OrvaOutlineTest, AnEmptyMeshStaysEmptyAndThePooledListComesBack) {
    outline->outlineMode = OutlineMode::OutlineHighRes;
    VertexHelper empty;
    const std::size_t pooled = Engine::UI::ListPool<UIVertex>::freeCount();
    outline->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);
    VertexHelper vh = Quad();
    outline->ModifyMesh(vh);
    // A list borrowed from a stocked pool has to return, leaving the count unchanged. If the pool
    // began empty, the one list made for the work ends up in it, hence 1.
    EXPECT_EQ(Engine::UI::ListPool<UIVertex>::freeCount(), pooled ? pooled : 1u);
}

TEST_F(OrvaOutlineTest, APassOutsideTheListChangesNothing) {
    std::vector<UIVertex> list = Quad().vertices();
    const Color32 red{255, 0, 0, 255};
    outline->CustomApplyShadowZeroAlloc(list, red, 4, 8, 1, 1);  // past the end
    outline->CustomApplyShadowZeroAlloc(list, red, 3, 3, 1, 1);  // nothing to copy
    EXPECT_EQ(list.size(), 6u);
    // The range is half open: vertices 2 and 3 are recoloured in place and their untouched copies
    // are appended at 6 and 7.
    outline->CustomApplyShadowZeroAlloc(list, red, 2, 4, 1, 1);
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[2].color, red);
    EXPECT_EQ(list[4].color, (Color32{10, 20, 30, 200}));  // outside the pass
    EXPECT_EQ(list[6].position.x, 100);                    // the untouched copy of vertex 2
}

}  // namespace
