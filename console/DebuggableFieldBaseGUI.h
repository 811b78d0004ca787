#pragma once
// Base of the value widgets: after all per-frame updates, while shown, it reads the member
// through the registry and shows the value when it differs from what the control shows; an
// edit writes through the registry at once (UpdateValue). So a change made by game code, or
// by another widget bound to the same member, shows on the next frame.
#include <cmath>
#include <string>
#include <type_traits>

#include "console/DebuggableItemBaseGUI.h"
#include "framework/DebuggableConsole.h"

namespace OrvaGames::OrvaConsole {

template <class T>
class DebuggableFieldBaseGUI : public DebuggableItemBaseGUI {
public:
    virtual T DisplayedValue() = 0;
    virtual void SetDisplayedValue(const T& value) = 0;

    const DebugType& DataType() const override {
        return _property.propertyType ? *_property.propertyType : OwnType();
    }
    virtual const DebugType& OwnType() const {
        if constexpr (std::is_same_v<T, DebugEnumValue>)
            return DebugType::EnumBase();
        else
            return DebugType::Of<T>();
    }

    void UpdateValue(const T& value) {
        DebugConsole::Set<T>(groupName, _property.propertyName, value, Target());
    }

    void Awake() override { SetDisplayedValue(T{}); }

    void LateUpdate() override {
        if (_property.propertyName.empty()) return;
        const T current = DebugConsole::Get<T>(groupName, _property.propertyName, Target());
        if constexpr (std::is_same_v<T, DebugEnumValue>) {
            if (!current.type) return;  // nothing to show
        }
        if (!Same(DisplayedValue(), current)) SetDisplayedValue(current);
    }

private:
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, float>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }
};

}  // namespace OrvaGames::OrvaConsole
