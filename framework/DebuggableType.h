#pragma once
// A type descriptor for the debuggable registry: the text form of a C++ type, which value kind
// the console can show it as, enumeration names, and, for component types, how to find one
// instance in the loaded scenes (the object that owns a member).
//
//   const DebugType& t = DebugType::Of<float>();   // t.fullName == "float", t.kind == Float
//
// One descriptor exists per type, so descriptors compare by address.
#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/World.h"
#include "framework/DebuggableBox.h"

namespace OrvaGames::OrvaConsole {

// One value of an enumeration, in declaration order.
struct DebugEnumEntry {
    const char* name;
    std::int64_t value;
};

// Specialise for every enumeration that is marked debuggable:
//   template <> struct DebuggableEnum<Brisk::LevelType> {
//       static constexpr DebugEnumEntry entries[] = {{"Normal", 0}, {"Bonus", 1}, {"Boss", 2}};
//   };
template <class E>
struct DebuggableEnum;

class DebugType;

// An enumeration value as the panel handles it: which enumeration, and the number.
struct DebugEnumValue {
    const DebugType* type = nullptr;
    std::int64_t value = 0;

    // The value's name, or "" when the enumeration has no name for it.
    std::string_view name() const;
    bool operator==(const DebugEnumValue& o) const { return type == o.type && value == o.value; }
};

// A parameterless action (the value type of a method record).
struct DebugAction {};

class DebugType {
public:
    enum class Kind { Other, Bool, Int, Float, Color, Vector2, Vector3, String, Enum, Action };

    std::string fullName;
    Kind kind = Kind::Other;
    std::type_index id = typeid(void);
    // Enumerations: the values in declaration order, and conversions from and to the boxed
    // enumeration value.
    std::span<const DebugEnumEntry> enumEntries;
    DebugBox (*enumFromValue)(std::int64_t) = nullptr;
    std::int64_t (*enumToValue)(const DebugBox&) = nullptr;
    // Component types: one instance in the loaded scenes (inactive objects included), or null.
    Engine::Component* (*findInstance)() = nullptr;
    // Component types: the member owner inside a component found by findInstance.
    void* (*targetOf)(Engine::Component*) = nullptr;

    bool isEnum() const { return kind == Kind::Enum; }
    bool isSceneObject() const { return findInstance != nullptr; }
    // The same type, or (for the enumeration base) any enumeration.
    bool IsAssignableFrom(const DebugType& other) const {
        return this == &other || (this == &EnumBase() && other.isEnum());
    }
    // Name of `value` in this enumeration, or "".
    std::string_view NameOf(std::int64_t value) const;
    // Value named `name` in this enumeration.
    bool ValueOf(std::string_view name, std::int64_t& value) const;

    template <class T>
    static const DebugType& Of();
    // The common base of every enumeration (the enumeration widget's type).
    static const DebugType& EnumBase();

private:
    template <class T>
    static DebugType Make();
};

namespace detail {

// "Brisk::AdsManager" from the compiler's own spelling of T.
template <class T>
std::string_view PrettyTypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    const auto start = p.find("T = ");
    if (start == std::string_view::npos) return "?";
    p.remove_prefix(start + 4);
    const auto end = p.find_first_of(";]");
    return p.substr(0, end);
}

}  // namespace detail

template <class T>
DebugType DebugType::Make() {
    DebugType t;
    t.id = typeid(T);
    t.fullName = std::string(detail::PrettyTypeName<T>());
    if constexpr (std::is_same_v<T, bool>)
        t.kind = Kind::Bool;
    else if constexpr (std::is_same_v<T, int>)
        t.kind = Kind::Int;
    else if constexpr (std::is_same_v<T, float>)
        t.kind = Kind::Float;
    else if constexpr (std::is_same_v<T, Engine::Color>)
        t.kind = Kind::Color;
    else if constexpr (std::is_same_v<T, Engine::Vector2>)
        t.kind = Kind::Vector2;
    else if constexpr (std::is_same_v<T, Engine::Vector3>)
        t.kind = Kind::Vector3;
    else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = Kind::String;
        t.fullName = "std::string";
    } else if constexpr (std::is_same_v<T, DebugAction>) {
        t.kind = Kind::Action;
        t.fullName = "Action";
    } else if constexpr (std::is_enum_v<T>) {
        t.kind = Kind::Enum;
        t.enumEntries = std::span<const DebugEnumEntry>(DebuggableEnum<T>::entries);
        t.enumFromValue = [](std::int64_t v) { return DebugBox(static_cast<T>(v)); };
        t.enumToValue = [](const DebugBox& a) {
            const T* e = a.get<T>();
            return e ? static_cast<std::int64_t>(*e) : std::int64_t{0};
        };
    }
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
        t.findInstance = []() -> Engine::Component* {
            Engine::World* world = Engine::World::currentOrNull();
            if (!world) return nullptr;
            Engine::Component* found = nullptr;
            world->ForEachObject(true, [&](Engine::GameObject& go) {
                if (!found) found = go.GetComponent<T>();
            });
            return found;
        };
        t.targetOf = [](Engine::Component* c) -> void* { return dynamic_cast<T*>(c); };
    }
    return t;
}

template <class T>
const DebugType& DebugType::Of() {
    static const DebugType type = Make<T>();
    return type;
}

}  // namespace OrvaGames::OrvaConsole
