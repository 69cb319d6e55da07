#pragma once
// TypeCreature: the sides of the battle as flags: which side owns a damage carrier and which sides it hits.
namespace Vantor::GamePlay {

enum class TypeCreature { None = 0, Monster = 1, Player = 2, Pet = 4, All = 7 };

}  // namespace Vantor::GamePlay
