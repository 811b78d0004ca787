#pragma once
// One registered debuggable member: its display key, value and owner types, and the typed-
// erased read, write and invoke operations the console calls with the owning object (null for
// static members). Values pass through Get and Set as DebugBox boxes holding exactly the
// member's type (an enumeration's own type for enumerations).
#include <any>
#include <functional>
#include <string>

#include "framework/DebuggableAttribute.h"
#include "framework/DebuggableType.h"

namespace OrvaGames::OrvaConsole {

using Core::Attributes::LayoutOption;

struct PropertyMeta {
    std::string propertyName;
    const DebugType* propertyType = nullptr;
    const DebugType* targetType = nullptr;
    bool isStatic = false;
    std::function<void(void* target, const DebugBox& value)> Set;
    std::function<DebugBox(void* target)> Get;
    std::function<void(void* target)> Invoke;
    LayoutOption layoutOption = LayoutOption::Default;
    float min = 0;
    float max = 0;

    bool IsReadOnly() const { return !Set && Get; }
    std::size_t Hash() const { return std::hash<std::string>{}(propertyName); }
};

}  // namespace OrvaGames::OrvaConsole
