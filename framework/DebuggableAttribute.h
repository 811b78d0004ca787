#pragma once
// The markers game code puts next to a member to make it adjustable from the debug console.
// C++ has no attributes to scan, so a marker is a plain value handed to a registration table
// (DebuggableTable, in DebuggableReflectionCore.h) together with the member it marks:
//
//   ORVA_DEBUGGABLES(Brisk::AdsManager) {
//       ORVA_FIELD(InterstitialEnabled, DebuggableFieldAttribute("Ads"));
//       ORVA_FIELD(speed, DebuggableFieldAttribute("Thrower").Layout(LayoutOption::Slider)
//                             .Range(0, 20));
//   }
//
// A marker with no group registers under the unnamed group "". A member may carry several
// markers; each makes its own registration. These types know nothing of the console, so any
// layer can mark its members.
#include <initializer_list>
#include <string>
#include <vector>

namespace OrvaGames::OrvaConsole::Core::Attributes {

// How the debug panel lays the value out.
enum class LayoutOption { Default = 0, Joystick = 1, Slider = 2, ZoomSlider = 3 };

// Common part of both markers.
struct DebuggableAttribute {
    std::vector<std::string> Groups;
    // Shown instead of the member's own name when not empty.
    std::string CustomName;

    DebuggableAttribute() = default;
    template <class... G>
    explicit DebuggableAttribute(const G&... groups) : Groups{std::string(groups)...} {}
};

// Marks a field or a property.
struct DebuggableFieldAttribute : DebuggableAttribute {
    ::OrvaGames::OrvaConsole::Core::Attributes::LayoutOption LayoutOption =
        ::OrvaGames::OrvaConsole::Core::Attributes::LayoutOption::Default;
    // Slider range; ignored while Min == Max.
    float Min = 0;
    float Max = 0;

    using DebuggableAttribute::DebuggableAttribute;

    DebuggableFieldAttribute& Layout(::OrvaGames::OrvaConsole::Core::Attributes::LayoutOption o) {
        LayoutOption = o;
        return *this;
    }
    DebuggableFieldAttribute& Range(float min, float max) {
        Min = min;
        Max = max;
        return *this;
    }
    DebuggableFieldAttribute& Named(std::string name) {
        CustomName = std::move(name);
        return *this;
    }
};

// Marks a method without parameters.
struct DebuggableActionAttribute : DebuggableAttribute {
    using DebuggableAttribute::DebuggableAttribute;

    DebuggableActionAttribute& Named(std::string name) {
        CustomName = std::move(name);
        return *this;
    }
};

}  // namespace OrvaGames::OrvaConsole::Core::Attributes
