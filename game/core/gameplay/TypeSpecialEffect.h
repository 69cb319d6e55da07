#pragma once
// The ticking effects: a slow lowers move speed tick by tick, a poison takes health tick by tick.
namespace Core::GamePlay {

enum class TypeSpecialEffect {
    Slow = 0,
    Poison = 1,
};

}  // namespace Core::GamePlay
