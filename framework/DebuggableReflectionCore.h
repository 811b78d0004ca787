#pragma once
// Discovery of debuggable members without reflection. Each type that has debuggable members
// carries a registration table, written next to the type's other definitions:
//
//   ORVA_DEBUGGABLES(Brisk::AdsManager) {
//       ORVA_FIELD(InterstitialEnabled, DebuggableFieldAttribute("Ads"));
//       ORVA_PROPERTY(float, TimeScale, &Self::GetScale, &Self::SetScale,
//                     DebuggableFieldAttribute("Game"));
//       ORVA_STATIC_PROPERTY(int, FpsTarget, &FpsGet, nullptr,
//       DebuggableFieldAttribute("General")); ORVA_ACTION(Reset,
//       DebuggableActionAttribute("CreativeCamera"));
//   }
//
// The table is only a description: nothing is registered until ReflectionCore::
// LoadDebuggableData() scans the tables (the debug panel does when it is created). A scan
// visits the modules in EligibleAssemblies() order (the layers bottom up: framework, gameplay,
// ui, templates, console, then others), and within a module the types in the order their
// tables appear (file, then line). Within a type it registers the fields, then the
// properties, then the methods, each in the order the table lists them, and every marker of a
// member under each of its groups.
//
// A property takes a getter and a setter, each may be null: no getter gives a write-only
// record whose isStatic is false (so it needs an owner even when static), no setter a
// read-only one.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/DebuggableAttribute.h"
#include "framework/DebuggableConsole.h"

namespace OrvaGames::OrvaConsole {

using Core::Attributes::DebuggableActionAttribute;
using Core::Attributes::DebuggableAttribute;
using Core::Attributes::DebuggableFieldAttribute;

// What a scan of one type collects: each record with its markers' groups, in table order, and
// whether it came from a field (0), a property (1) or a method (2).
struct DebuggableScan {
    struct Item {
        int memberKind = 0;
        DebuggableAttribute attribute;
        PropertyMeta meta;
    };
    std::vector<Item> items;
};

template <class T>
class DebuggableTable {
public:
    using Type = T;
    explicit DebuggableTable(DebuggableScan& scan) : scan_(scan) {}

    template <class V, class... A>
    void Field(const char* name, V T::*member, const A&... markers) {
        PropertyMeta meta = Base<V>();
        meta.Get = [member](void* t) { return DebugBox(static_cast<T*>(t)->*member); };
        meta.Set = [member](void* t, const DebugBox& v) {
            if (const V* x = v.get<V>()) static_cast<T*>(t)->*member = *x;
        };
        (AddField(0, name, meta, markers), ...);
    }
    template <class V, class... A>
    void StaticField(const char* name, V* member, const A&... markers) {
        PropertyMeta meta = Base<V>();
        meta.isStatic = true;
        meta.Get = [member](void*) { return DebugBox(*member); };
        meta.Set = [member](void*, const DebugBox& v) {
            if (const V* x = v.get<V>()) *member = *x;
        };
        (AddField(0, name, meta, markers), ...);
    }
    // `get`: V (T::*)() const, or any callable on const T&; `set`: void (T::*)(V), or any
    // callable on (T&, V); either may be nullptr.
    template <class V, class G, class S, class... A>
    void Property(const char* name, G get, S set, const A&... markers) {
        PropertyMeta meta = Base<V>();
        if constexpr (!std::is_null_pointer_v<G>)
            meta.Get = [get](void* t) {
                return DebugBox(static_cast<V>(std::invoke(get, *static_cast<T*>(t))));
            };
        if constexpr (!std::is_null_pointer_v<S>)
            meta.Set = [set](void* t, const DebugBox& v) {
                if (const V* x = v.get<V>()) std::invoke(set, *static_cast<T*>(t), *x);
            };
        (AddField(1, name, meta, markers), ...);
    }
    // `get`: V (*)(), `set`: void (*)(V); either may be nullptr. The record is static only
    // when it has a getter.
    template <class V, class G, class S, class... A>
    void StaticProperty(const char* name, G get, S set, const A&... markers) {
        PropertyMeta meta = Base<V>();
        if constexpr (!std::is_null_pointer_v<G>) {
            meta.isStatic = true;
            meta.Get = [get](void*) { return DebugBox(static_cast<V>(get())); };
        }
        if constexpr (!std::is_null_pointer_v<S>)
            meta.Set = [set](void*, const DebugBox& v) {
                if (const V* x = v.get<V>()) set(*x);
            };
        (AddField(1, name, meta, markers), ...);
    }
    template <class... A>
    void Action(const char* name, void (T::*method)(), const A&... markers) {
        PropertyMeta meta = Base<DebugAction>();
        meta.Invoke = [method](void* t) { (static_cast<T*>(t)->*method)(); };
        (AddAction(name, meta, markers), ...);
    }
    template <class... A>
    void StaticAction(const char* name, void (*fn)(), const A&... markers) {
        PropertyMeta meta = Base<DebugAction>();
        meta.isStatic = true;
        meta.Invoke = [fn](void*) { fn(); };
        (AddAction(name, meta, markers), ...);
    }

private:
    template <class V>
    static PropertyMeta Base() {
        PropertyMeta meta;
        meta.propertyType = &DebugType::Of<V>();
        meta.targetType = &DebugType::Of<T>();
        return meta;
    }
    void AddField(int kind, const char* name, PropertyMeta meta,
                  const DebuggableFieldAttribute& marker) {
        meta.propertyName = marker.CustomName.empty() ? name : marker.CustomName;
        meta.layoutOption = marker.LayoutOption;
        meta.min = marker.Min;
        meta.max = marker.Max;
        scan_.items.push_back({kind, marker, std::move(meta)});
    }
    void AddAction(const char* name, PropertyMeta meta, const DebuggableActionAttribute& marker) {
        meta.propertyName = marker.CustomName.empty() ? name : marker.CustomName;
        scan_.items.push_back({2, marker, std::move(meta)});
    }

    DebuggableScan& scan_;
};

class ReflectionCore {
public:
    // One type's table, as the registration macro records it.
    struct TypeTable {
        const DebugType* type = nullptr;
        const char* file = "";
        int line = 0;
        void (*describe)(DebuggableScan&) = nullptr;
    };

    // The modules to scan, in scan order; computed on first use and then reused.
    static const std::vector<std::string>& EligibleAssemblies();
    // Scans every table and registers what it marks (raising OnDebugItemChanged each time).
    static void LoadDebuggableData();
    // Registers `meta` under each of the marker's groups ("" when it names none).
    static void AddDebuggableItem(const DebuggableAttribute& attribute, const PropertyMeta& meta);

    // Called by the tables' static registrars before main.
    static void AddTable(const TypeTable& table);
    // The module (layer folder) a source file belongs to: "framework", "gameplay" ...
    static std::string ModuleOf(std::string_view file);
};

struct DebuggableRegistrar {
    explicit DebuggableRegistrar(const ReflectionCore::TypeTable& table) {
        ReflectionCore::AddTable(table);
    }
};

}  // namespace OrvaGames::OrvaConsole

// Names a table body can use unqualified.
namespace OrvaGames::OrvaConsole {
struct DebuggableTableScope {
    using DebuggableFieldAttribute = Core::Attributes::DebuggableFieldAttribute;
    using DebuggableActionAttribute = Core::Attributes::DebuggableActionAttribute;
    using LayoutOption = Core::Attributes::LayoutOption;
};
}  // namespace OrvaGames::OrvaConsole

#define ORVA_DEBUGGABLE_CAT2(a, b) a##b
#define ORVA_DEBUGGABLE_CAT(a, b) ORVA_DEBUGGABLE_CAT2(a, b)

// Opens the registration table of `TYPE`; the braces that follow list its members. Inside,
// `Self` is TYPE and the markers and LayoutOption are in scope unqualified. Use it at
// namespace scope, once per type.
#define ORVA_DEBUGGABLES(TYPE) ORVA_DEBUGGABLES_AT(TYPE, __LINE__)
#define ORVA_DEBUGGABLES_AT(TYPE, LINE)                                                      \
    namespace {                                                                              \
    struct ORVA_DEBUGGABLE_CAT(OrvaDebuggables_, LINE)                                       \
        : ::OrvaGames::OrvaConsole::DebuggableTableScope {                                   \
        using Self = TYPE;                                                                   \
        static void Describe(::OrvaGames::OrvaConsole::DebuggableTable<TYPE>& table);        \
        static void Scan(::OrvaGames::OrvaConsole::DebuggableScan& scan) {                   \
            ::OrvaGames::OrvaConsole::DebuggableTable<TYPE> t{scan};                         \
            Describe(t);                                                                     \
        }                                                                                    \
    };                                                                                       \
    const ::OrvaGames::OrvaConsole::DebuggableRegistrar ORVA_DEBUGGABLE_CAT(                 \
        orvaDebuggableRegistrar_, LINE){::OrvaGames::OrvaConsole::ReflectionCore::TypeTable{ \
        &::OrvaGames::OrvaConsole::DebugType::Of<TYPE>(), __FILE__, LINE,                    \
        &ORVA_DEBUGGABLE_CAT(OrvaDebuggables_, LINE)::Scan}};                                \
    }                                                                                        \
    void ORVA_DEBUGGABLE_CAT(OrvaDebuggables_, LINE)::Describe(                              \
        [[maybe_unused]] ::OrvaGames::OrvaConsole::DebuggableTable<TYPE>& table)

#define ORVA_FIELD(MEMBER, ...) table.Field(#MEMBER, &Self::MEMBER, __VA_ARGS__)
#define ORVA_STATIC_FIELD(MEMBER, ...) table.StaticField(#MEMBER, &Self::MEMBER, __VA_ARGS__)
#define ORVA_PROPERTY(VALUE, NAME, GET, SET, ...) \
    table.template Property<VALUE>(#NAME, GET, SET, __VA_ARGS__)
#define ORVA_STATIC_PROPERTY(VALUE, NAME, GET, SET, ...) \
    table.template StaticProperty<VALUE>(#NAME, GET, SET, __VA_ARGS__)
#define ORVA_ACTION(METHOD, ...) table.Action(#METHOD, &Self::METHOD, __VA_ARGS__)
#define ORVA_STATIC_ACTION(METHOD, ...) table.StaticAction(#METHOD, &Self::METHOD, __VA_ARGS__)
