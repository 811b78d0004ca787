/*
 * Stores debuggable members by group and name, and carries reads, writes and calls to the
 * accessors held in each record. GetBox, SetBox and Invoke share one pattern: look the record up,
 * check that it has the accessor, check the target, then call it. The typed Get and Set templates
 * in the header build on these and use ReportCast when the types differ.
 */
#include "framework/DebuggableConsole.h"

#include "engine/Debug.h"

namespace OrvaGames::OrvaConsole {

std::string_view DebugEnumValue::name() const { return type ? type->NameOf(value) : ""; }

std::string_view DebugType::NameOf(std::int64_t value) const {
    // When two names share a value, the first entry wins.
    for (const DebugEnumEntry& e : enumEntries)
        if (e.value == value) return e.name;
    return "";
}

bool DebugType::ValueOf(std::string_view name, std::int64_t& value) const {
    for (const DebugEnumEntry& e : enumEntries)
        if (name == e.name) {
            value = e.value;
            return true;
        }
    // The output is left untouched when the name is unknown.
    return false;
}

const DebugType& DebugType::EnumBase() {
    static const DebugType base = [] {
        DebugType t;
        t.fullName = "Enum";
        t.kind = Kind::Other;
        return t;
    }();
    return base;
}

DebugConsole::Groups& DebugConsole::DebugGroups() {
    // Created on the first call, so registrations made during static initialisation find it ready.
    static Groups groups;
    return groups;
}

void DebugConsole::RegisterDebugProperty(const std::string& group, const PropertyMeta& property) {
    // The record is stored before the event is raised, so listeners already find it.
    DebugGroups().GetOrAdd(group).Put(property.propertyName, property);
    OnDebugItemChanged.Raise();
}

const PropertyMeta* DebugConsole::Find(std::string_view group, std::string_view property) {
    const Group* g = DebugGroups().Find(group);
    // The pointer leads into a vector, so a later registration or Clear can invalidate it; use it
    // at once and do not keep it.
    return g ? g->Find(property) : nullptr;
}

const DebugType* DebugConsole::GetTargetType(std::string_view group, std::string_view property) {
    const PropertyMeta* meta = Find(group, property);
    return meta ? meta->targetType : nullptr;
}

DebugBox DebugConsole::GetBox(std::string_view group, std::string_view property, void* target) {
    const PropertyMeta* meta = Find(group, property);
    // An empty box makes Get return a default value without logging a type error.
    if (!meta || !meta->Get) return {};
    if (!target && !meta->isStatic) return {};
    return meta->Get(target);
}

void DebugConsole::SetBox(std::string_view group, std::string_view property, const DebugBox& value,
                          void* target) {
    const PropertyMeta* meta = Find(group, property);
    if (!meta || !meta->Set) return;
    if (!target && !meta->isStatic) return;
    meta->Set(target, value);
}

void DebugConsole::Invoke(std::string_view group, std::string_view property, void* target) {
    const PropertyMeta* meta = Find(group, property);
    if (!meta || !meta->Invoke) return;
    if (!target && !meta->isStatic) return;
    meta->Invoke(target);
}

void DebugConsole::ReportCast(std::string_view group, std::string_view property,
                              const std::string& wanted) {
    const PropertyMeta* meta = Find(group, property);
    Engine::Debug::LogError("Debug item \"" + std::string(group) + "/" + std::string(property) +
                            "\" holds " + (meta ? meta->propertyType->fullName : "nothing") +
                            ", not " + wanted);
}

}  // namespace OrvaGames::OrvaConsole
