// The widget gallery: one record of every widget kind under "Widgets", first in the panel when
// registered before the console, each shown with its own kind of widget, and a button that
// puts the values back.
#include <gtest/gtest.h>

#include <functional>

#include "console/DebugWidgetsGallery.h"
#include "console/DebuggableActionGUI.h"
#include "console/DebuggableBoolGUI.h"
#include "console/DebuggableColorGUI.h"
#include "console/DebuggableEnumGUI.h"
#include "console/DebuggableFloatGUI.h"
#include "console/DebuggableIntGUI.h"
#include "console/DebuggableJoystickGUI.h"
#include "console/DebuggableSliderGUI.h"
#include "console/DebuggableStringGUI.h"
#include "console/DebuggableVector2GUI.h"
#include "console/DebuggableVector3GUI.h"
#include "console/DebuggableZoomSliderGUI.h"
#include "tests/console/ConsoleFixture.h"

namespace ConsoleTesting {
namespace {

class DebugWidgetsGalleryTest : public ConsoleFixture {
protected:
    void BeforeConsole() override {
        DebugWidgetsGallery::Register();
        DebugWidgetsGallery::ResetValues();  // the values are class-wide: another test's edits
        // The console opens as it starts, so these tests use the panel without opening it
        // themselves.
        openOnStart = true;
    }
};

// Each instance is an ordinary function, so its address fits Case::kind. A null widget gives
// false, and a class derived from W passes.
template <class W>
bool Is(DebuggableItemBaseGUI* w) {
    return dynamic_cast<W*>(w) != nullptr;
}

TEST_F(DebugWidgetsGalleryTest, OneWidgetOfEveryKindFirstInThePanel) {
    struct Case {
        const char* name;
        bool (*kind)(DebuggableItemBaseGUI*);
    };
    // The loop below pairs this table with the records by position, so its order must be the order
    // in which the gallery registers them.
    const Case cases[] = {
        {"isOn", Is<DebuggableBoolGUI>},        {"count", Is<DebuggableIntGUI>},
        {"amount", Is<DebuggableFloatGUI>},     {"ratio", Is<DebuggableSliderGUI>},
        {"zoom", Is<DebuggableZoomSliderGUI>},  {"aimOffset", Is<DebuggableVector2GUI>},
        {"position", Is<DebuggableVector3GUI>}, {"stick", Is<DebuggableJoystickGUI>},
        {"tint", Is<DebuggableColorGUI>},       {"playerName", Is<DebuggableStringGUI>},
        {"shape", Is<DebuggableEnumGUI>},       {"ResetValues", Is<DebuggableActionGUI>},
    };
    // The next line dereferences begin(), which must not happen on an empty container.
    ASSERT_FALSE(DebugConsole::DebugGroups().empty());
    const auto& [first, records] = *DebugConsole::DebugGroups().begin();
    EXPECT_EQ(first, "Widgets");
    // Guards the index below: with more records than cases, cases[i++] would run off the end of
    // the table.
    ASSERT_EQ(records.size(), std::size(cases));
    std::size_t i = 0;
    for (const auto& [name, record] : records) {
        const Case& c = cases[i++];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(name, c.name);
        // Static records need no owner object, which is why the widgets are active although the
        // test creates none.
        EXPECT_TRUE(record.isStatic);
        DebuggableItemBaseGUI* widget = Widget("Widgets", c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(c.kind(widget));
        EXPECT_TRUE(widget->gameObject()->activeInHierarchy());
    }
}

TEST_F(DebugWidgetsGalleryTest, EditsWriteTheGalleryAndItsButtonPutsThemBack) {
    world.Step();
    auto* count = Widget<DebuggableIntGUI>("Widgets", "count");
    ASSERT_NE(count, nullptr);
    // The gallery's count starts at 3, so a step of 2 gives 5, written at once.
    count->Increment(2);
    EXPECT_EQ(DebugWidgetsGallery::count, 5);
    // Game code changes the value here, and the widget picks it up on the step that follows.
    DebugWidgetsGallery::playerName = "Someone";
    world.Step();
    EXPECT_EQ(Widget<DebuggableStringGUI>("Widgets", "playerName")->DisplayedValue(), "Someone");

    auto* reset = Widget<DebuggableActionGUI>("Widgets", "ResetValues");
    ASSERT_NE(reset, nullptr);
    reset->OnClick();  // the list's last widget: below the fold of the test screen
    // The click runs the reset before it returns, so the members are checked without a step. The
    // count widget follows on the next one.
    EXPECT_EQ(DebugWidgetsGallery::count, 3);
    EXPECT_EQ(DebugWidgetsGallery::playerName, "Tester");
    world.Step();
    EXPECT_EQ(count->DisplayedValue(), 3);
}

}  // namespace
}  // namespace ConsoleTesting
