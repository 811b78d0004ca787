/*
 * Registers one static value for each widget kind, and a reset action, in a single debug group.
 * Register() collects the records in a local scan and then passes them one by one to
 * ReflectionCore. The records point at the static members, so no gallery object is needed.
 */
#include "console/DebugWidgetsGallery.h"

#include "framework/DebuggableReflectionCore.h"

// Gives the names and numbers of Shape; keep it in step with the enumerators, and ahead of the
// code in Register() that uses the type.
template <>
struct OrvaGames::OrvaConsole::DebuggableEnum<OrvaGames::OrvaConsole::DebugWidgetsGallery::Shape> {
    static constexpr DebugEnumEntry entries[] = {{"Circle", 0}, {"Square", 1}, {"Triangle", 2}};
};

namespace OrvaGames::OrvaConsole {

// Also supplies the first values, since the header gives none for the vectors, the colour or the
// text.
void DebugWidgetsGallery::ResetValues() {
    isOn = true;
    count = 3;
    amount = 1.5f;
    ratio = 0.25f;
    zoom = 0;
    aimOffset = {0.5f, -0.25f};
    position = {1, 2, 3};
    stick = {0, 0};
    tint = {0.33f, 0.62f, 1.0f, 1};
    playerName = "Tester";
    shape = Shape::Square;
}

void DebugWidgetsGallery::Register() {
    using LayoutOption = Core::Attributes::LayoutOption;
    // The flag limits the initial reset to the first call, so registering again keeps values
    // edited since.
    static bool valuesSet = false;
    if (!valuesSet) ResetValues();
    valuesSet = true;
    // Shared by the fields with the default layout; the slider, zoom slider and joystick need
    // attributes of their own.
    const DebuggableFieldAttribute field("Widgets");
    DebuggableScan scan;
    DebuggableTable<DebugWidgetsGallery> table(scan);
    table.StaticField("isOn", &isOn, field);
    table.StaticField("count", &count, field);
    table.StaticField("amount", &amount, field);
    table.StaticField("ratio", &ratio,
                      DebuggableFieldAttribute("Widgets").Layout(LayoutOption::Slider).Range(0, 1));
    table.StaticField("zoom", &zoom,
                      DebuggableFieldAttribute("Widgets").Layout(LayoutOption::ZoomSlider));
    table.StaticField("aimOffset", &aimOffset, field);
    table.StaticField("position", &position, field);
    table.StaticField("stick", &stick,
                      DebuggableFieldAttribute("Widgets").Layout(LayoutOption::Joystick));
    table.StaticField("tint", &tint, field);
    table.StaticField("playerName", &playerName, field);
    table.StaticField("shape", &shape, field);
    table.StaticAction("ResetValues", &ResetValues, DebuggableActionAttribute("Widgets"));
    for (const DebuggableScan::Item& item : scan.items)
        ReflectionCore::AddDebuggableItem(item.attribute, item.meta);
}

}  // namespace OrvaGames::OrvaConsole
