// Flow layout: rows filled left to right within the padding, wrapped before overflowing.
#include <optional>

#include "UiTestSupport.h"

using namespace UiTest;

namespace {

class FlowLayoutGroupTest : public UiFixture {
protected:
    // A 500 x 400 container at (100, 1000): its top edge is at 1400.
    void Build(const std::vector<Vector2>& sizes) {
        box = Place(RectTransform::Create("Flow", canvas), {100, 1000, 500, 400});
        flow = box->gameObject()->AddComponent<FlowLayoutGroup>();
        flow->padding = {10, 10, 20, 20};
        flow->spacing = {10, 15};
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            RectTransform* c = RectTransform::Create("c" + std::to_string(i), box);
            c->sizeDelta = sizes[i];
            children.push_back(c);
        }
    }
    // Rects of the children in order; nullopt skips one.
    void Expect(const std::vector<std::optional<Rect>>& want, const char* what) {
        world.Step();
        for (std::size_t i = 0; i < want.size(); ++i) {
            if (!want[i]) continue;
            Rect got = children[i]->worldRect();
            EXPECT_NEAR(got.x, want[i]->x, 1e-3f) << what << " child " << i;
            EXPECT_NEAR(got.y, want[i]->y, 1e-3f) << what << " child " << i;
            EXPECT_NEAR(got.width, want[i]->width, 1e-3f) << what << " child " << i;
            EXPECT_NEAR(got.height, want[i]->height, 1e-3f) << what << " child " << i;
        }
    }

    RectTransform* box = nullptr;
    FlowLayoutGroup* flow = nullptr;
    std::vector<RectTransform*> children;
};

// 480 units between the paddings: 100 + 200 + 150 with two gaps is 470, one row; the 300 wraps.
const std::vector<Vector2> kSizes = {{100, 50}, {200, 80}, {150, 50}, {300, 40}, {50, 50}};

}  // namespace

TEST_F(FlowLayoutGroupTest, RowsFillLeftToRightAndWrapBeforeThePadding) {
    Build(kSizes);
    // Row one at 20 below the top (1380), 80 high; row two 15 further down (1285).
    Expect({Rect(110, 1330, 100, 50), Rect(220, 1300, 200, 80), Rect(430, 1330, 150, 50),
            Rect(110, 1245, 300, 40), Rect(420, 1235, 50, 50)},
           "upper left");
    EXPECT_FLOAT_EQ(flow->preferredHeight(), 20 + 80 + 15 + 50 + 20);
}

TEST_F(FlowLayoutGroupTest, AlignmentPlacesRowsAndTheBlock) {
    Build(kSizes);
    flow->childAlignment = TextAlignment::MiddleCenter;
    // Row one is 470 wide (5 to spare), row two 360 (120); the 145-high block is centred in the
    // 360 between the paddings; children centre within their row.
    float top = 1400 - 20 - (360 - 145) / 2.0f;
    Expect(
        {Rect(115, top - 65, 100, 50), Rect(225, top - 80, 200, 80), Rect(435, top - 65, 150, 50),
         Rect(170, top - 95 - 45, 300, 40), Rect(480, top - 95 - 50, 50, 50)},
        "middle centre");
}

TEST_F(FlowLayoutGroupTest, InactiveChildrenAreSkippedAndPivotsKept) {
    Build(kSizes);
    children[1]->gameObject()->SetActive(false);
    children[0]->pivot = {0.5f, 0.5f};
    // 100 + 150 + 300 with gaps is 570: the 300 still wraps; the 50 joins it.
    Expect(
        {Rect(110, 1330, 100, 50), std::nullopt, Rect(220, 1330, 150, 50),
         Rect(110, 1400 - 20 - 50 - 15 - 40, 300, 40), Rect(420, 1400 - 20 - 50 - 15 - 50, 50, 50)},
        "skipping");
}

TEST_F(FlowLayoutGroupTest, FitHeightGrowsTheContainerWithItsRows) {
    Build(kSizes);
    box->pivot = {0, 1};
    box->anchoredPosition = {100, 1400};  // the same rect, hung from its top edge
    flow->fitHeight = true;
    world.Step();
    EXPECT_FLOAT_EQ(box->worldRect().height, 185);
    EXPECT_FLOAT_EQ(box->worldRect().yMax(), 1400);
    for (int i = 0; i < 4; ++i) RectTransform::Create("more", box)->sizeDelta = {480, 100};
    world.Step();
    EXPECT_FLOAT_EQ(box->worldRect().height, 185 + 4 * (100 + 15));
}
