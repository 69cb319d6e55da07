#pragma once
// Set operations on TypeCreature flags: skill tables combine sides (Monster | Player) and ask whether two
// sets share one.
#include "game/gameplay/base/TypeCreature.h"

namespace Vantor::GamePlay {

constexpr TypeCreature operator|(TypeCreature a, TypeCreature b) {
    return static_cast<TypeCreature>(static_cast<int>(a) | static_cast<int>(b));
}
// Whether the two share a flag.
constexpr bool HasAny(TypeCreature a, TypeCreature b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace Vantor::GamePlay
