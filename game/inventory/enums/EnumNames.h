#pragma once
// Member names of the item model's enums: their text form in data files, logs and value texts.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Inventory::Enums {

// Specialised next to each enum: `Values` lists the member names in declaration order (value = position).
template <typename E>
struct EnumNames;

// The member name of `value`; a value outside the members gives its number as text.
template <typename E>
std::string Name(E value) {
    const auto& names = EnumNames<E>::Values;
    auto index = static_cast<std::size_t>(value);
    if (static_cast<long long>(value) >= 0 && index < names.size()) return std::string(names[index]);
    return std::to_string(static_cast<long long>(value));
}

// The member whose name is exactly `text` (case-sensitive), or nothing.
template <typename E>
std::optional<E> FromName(std::string_view text) {
    const auto& names = EnumNames<E>::Values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

// Number of members.
template <typename E>
constexpr std::size_t Count() {
    return EnumNames<E>::Values.size();
}

}  // namespace Inventory::Enums
