#pragma once
// MonsterRole: a label of a monster kind in the table; nothing in the battle reads it.
namespace Vantor::Monster {

enum class MonsterRole { Tank = 0, Fast = 1, Ranged = 2, Elite = 3, Summoner = 4, Doom = 5 };

}  // namespace Vantor::Monster
