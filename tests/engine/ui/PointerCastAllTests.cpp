// Every widget under a point, topmost first: what a pointer there would pass through (the
// console's object picker asks whether any of them is its panel). The first is the widget the
// pointer hits; widgets under a group that lets pointers through are not in the list.
#include <string>
#include <vector>

#include "tests/engine/ui/UiTestSupport.h"

namespace UiTest {
namespace {

class PointerCastAllTest : public UiFixture {
protected:
    std::vector<std::string> At(Vector2 canvasPoint) {
        std::vector<GameObject*> hits;
        events().RaycastAll(Canvas::CanvasToScreenPoint(canvasPoint), hits);
        std::vector<std::string> names;
        for (GameObject* go : hits) names.push_back(go->name);
        auto* top = CanvasSystem::Of(&world)->Raycast(canvasPoint);
        EXPECT_EQ(top ? top->gameObject()->name : std::string(),
                  names.empty() ? std::string() : names.front());
        return names;
    }
};

TEST_F(PointerCastAllTest, EveryWidgetUnderThePointTopmostFirst) {
    Canvas* over = Canvas::Create("Over", 10);
    RectTransform* a = Box("A", canvas, {100, 100, 300, 300});
    Box("B", canvas, {300, 300, 300, 300});
    Box("C", a, {0, 0, 100, 100});  // child of A: drawn after it
    Box("Top", over, {0, 0, 150, 150});
    RectTransform* panel = RectTransform::Create("Panel", canvas);
    panel->StretchToParent();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Box("Pane", panel, {500, 500, 100, 100});
    world.Step();

    using Names = std::vector<std::string>;
    EXPECT_EQ(At({120, 120}), (Names{"Top", "C", "A"}));
    EXPECT_EQ(At({350, 350}), (Names{"B", "A"}));
    EXPECT_EQ(At({250, 250}), (Names{"A"}));
    EXPECT_EQ(At({550, 550}), (Names{"Pane", "B"}));
    EXPECT_EQ(At({900, 900}), Names{});
    group->blocksRaycasts = false;
    EXPECT_EQ(At({550, 550}), (Names{"B"}));
}

}  // namespace
}  // namespace UiTest
