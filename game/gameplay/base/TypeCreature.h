#pragma once
// TypeCreature: the sides of the battle as flags. It says which side owns a damage carrier or a skill and
// which sides it hits; skill tables combine the flags (Monster | Player).
#include <string_view>

namespace Vantor::GamePlay {

enum class TypeCreature : int { None = 0, Monster = 1, Player = 2, Pet = 4, All = 7 };

constexpr TypeCreature operator|(TypeCreature a, TypeCreature b) {
    return static_cast<TypeCreature>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TypeCreature operator&(TypeCreature a, TypeCreature b) {
    return static_cast<TypeCreature>(static_cast<int>(a) & static_cast<int>(b));
}
// Whether the two share a flag.
constexpr bool HasAny(TypeCreature a, TypeCreature b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace Vantor::GamePlay
