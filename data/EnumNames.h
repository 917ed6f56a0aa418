#pragma once
// Name tables of the game's enumerations: each enumeration specialises EnumNames next to its
// declaration. ToString gives the name exactly as declared (the number for an unnamed value).
#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <class E>
struct EnumNames;  // static constexpr std::array<std::pair<E, std::string_view>, N> entries

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::entries; };

template <NamedEnum E>
std::string ToString(E value) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}
