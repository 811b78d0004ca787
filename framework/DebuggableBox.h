#pragma once
// The type-erased value a debuggable record reads and writes. Small trivially copyable values
// (bool, int, float, vectors, colours, enumerations: up to 32 bytes) are held inline, so a
// panel that reads its members every frame allocates nothing; strings are held in a string of
// their own (so a short one, up to 15 characters, allocates nothing either); anything else is
// held in a std::any.
#include <any>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace OrvaGames::OrvaConsole {

class DebugBox {
public:
    DebugBox() = default;
    template <class T, class = std::enable_if_t<!std::is_same_v<std::decay_t<T>, DebugBox>>>
    explicit DebugBox(const T& value) {
        using V = std::decay_t<T>;
        type_ = &typeid(V);
        if constexpr (Inline<V>())
            std::memcpy(inline_, &value, sizeof(V));
        else if constexpr (std::is_same_v<V, std::string>)
            string_ = value;
        else
            other_ = value;
    }

    bool has_value() const { return type_ != nullptr; }
    const std::type_info& type() const { return type_ ? *type_ : typeid(void); }
    // The value when it is a T, else null.
    template <class T>
    const T* get() const {
        if (!type_ || *type_ != typeid(T)) return nullptr;
        if constexpr (Inline<T>())
            return std::launder(reinterpret_cast<const T*>(inline_));
        else if constexpr (std::is_same_v<T, std::string>)
            return &string_;
        else
            return std::any_cast<T>(&other_);
    }

private:
    template <class V>
    static constexpr bool Inline() {
        return std::is_trivially_copyable_v<V> && sizeof(V) <= 32 && alignof(V) <= 16;
    }
    alignas(16) unsigned char inline_[32] = {};
    const std::type_info* type_ = nullptr;
    std::string string_;
    std::any other_;
};

}  // namespace OrvaGames::OrvaConsole
