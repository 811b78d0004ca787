// The debug panel's list scrolls under a vertical drag that starts between its widgets.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/console/ConsoleFixture.h"

namespace ConsoleTesting {
namespace {

class PanelScrollTest : public ConsoleFixture {
protected:
    void BeforeConsole() override {
        // Enough records to overflow the screen.
        for (int i = 0; i < 40; ++i) {
            PropertyMeta meta;
            meta.propertyName = "value" + std::to_string(i);
            meta.propertyType = &DebugType::Of<bool>();
            meta.targetType = &DebugType::Of<int>();
            meta.isStatic = true;
            meta.Get = [](void*) { return DebugBox(false); };
            meta.Set = [](void*, const DebugBox&) {};
            DebugConsole::RegisterDebugProperty("TestScroll", meta);
        }
    }
};

TEST_F(PanelScrollTest, AVerticalDragScrollsTheList) {
    console->SetIsOpen(true);
    world.StepFrames(2);
    auto* scroll = Panel()->gameObject()->GetComponentInChildren<Engine::UI::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const float before = scroll->content->worldRect().y;
    // Down between the two columns of toggles, then up 600 pixels.
    Engine::Vector2 p{540, 500};
    Touches()->Down(0, p);
    world.Step();
    for (int i = 0; i < 30; ++i) {
        p.y += 20;
        Touches()->Move(0, p);
        world.Step();
    }
    Touches()->Up(0, p);
    world.Step();
    EXPECT_GT(scroll->content->worldRect().y, before + 300);
}

}  // namespace
}  // namespace ConsoleTesting
