#pragma once
// The class-wide registry of debuggable members (DebugConsole): group name -> (member name ->
// record), both maps in insertion order with exact, case-sensitive keys; replacing an entry
// keeps its place. The debug panel reads and writes values through it, passing the object
// that owns the member (null for static members).
//
// Reads of an unknown group or name, of a record without a getter, or of a non-static record
// without a target give the zero value; writes and invocations in those cases do nothing.
// Reading a record as another value type than its own is a caller's mistake: it gives the
// zero value and logs one error naming the record.
#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "framework/DebuggablePropertyMeta.h"

namespace OrvaGames::OrvaConsole {

// A small insertion-ordered map with string keys (a handful of groups, tens of members).
template <class V>
class DebugOrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(std::string_view key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(std::string_view key) const {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    // Inserts at the end, or replaces in place.
    V& Put(const std::string& key, V value) {
        if (V* v = Find(key)) return *v = std::move(value);
        entries_.emplace_back(key, std::move(value));
        return entries_.back().second;
    }
    V& GetOrAdd(const std::string& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

class DebugConsole {
public:
    using Group = DebugOrderedMap<PropertyMeta>;
    using Groups = DebugOrderedMap<Group>;

    static Groups& DebugGroups();
    // Raised after every registration.
    static inline Engine::Event<> OnDebugItemChanged;

    static void RegisterDebugProperty(const std::string& group, const PropertyMeta& property);

    // The record, or null.
    static const PropertyMeta* Find(std::string_view group, std::string_view property);
    static const DebugType* GetTargetType(std::string_view group, std::string_view property);

    template <class T>
    static T Get(std::string_view group, std::string_view property, void* target);
    template <class T>
    static void Set(std::string_view group, std::string_view property, const T& newValue,
                    void* target);
    static void Invoke(std::string_view group, std::string_view property, void* target);

    // The boxed value, empty when any guard applies.
    static DebugBox GetBox(std::string_view group, std::string_view property, void* target);
    static void SetBox(std::string_view group, std::string_view property, const DebugBox& value,
                       void* target);

    // Forgets every record (tests, and a console that starts over).
    static void Clear() { DebugGroups().clear(); }

private:
    static void ReportCast(std::string_view group, std::string_view property,
                           const std::string& wanted);
};

template <class T>
T DebugConsole::Get(std::string_view group, std::string_view property, void* target) {
    const DebugBox box = GetBox(group, property, target);
    if (!box.has_value()) return T{};
    if constexpr (std::is_same_v<T, DebugEnumValue>) {
        const PropertyMeta* meta = Find(group, property);
        if (!meta->propertyType->isEnum() || !meta->propertyType->enumToValue) {
            ReportCast(group, property, "an enumeration");
            return T{};
        }
        return DebugEnumValue{meta->propertyType, meta->propertyType->enumToValue(box)};
    } else {
        if (const T* v = box.get<T>()) return *v;
        ReportCast(group, property, DebugType::Of<T>().fullName);
        return T{};
    }
}

template <class T>
void DebugConsole::Set(std::string_view group, std::string_view property, const T& newValue,
                       void* target) {
    if constexpr (std::is_same_v<T, DebugEnumValue>) {
        const PropertyMeta* meta = Find(group, property);
        if (!meta || !meta->propertyType->isEnum() || !meta->propertyType->enumFromValue) return;
        SetBox(group, property, meta->propertyType->enumFromValue(newValue.value), target);
    } else {
        const PropertyMeta* meta = Find(group, property);
        if (meta && meta->propertyType->id != typeid(T)) {
            ReportCast(group, property, DebugType::Of<T>().fullName);
            return;
        }
        SetBox(group, property, DebugBox(newValue), target);
    }
}

}  // namespace OrvaGames::OrvaConsole
