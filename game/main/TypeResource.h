#pragma once
// TypeResource: the player's resources; a member's name is its resource key and backend user-data key.
namespace Vantor::Main {

enum class TypeResource { EXP = 0, LEVEL = 1, GOLD = 2, DIAMOND = 3, ENERGY = 4, ADS = 5 };

// "EXP", "LEVEL"...; the number as text for a value outside the enum.
const char* NameOf(TypeResource type);

}  // namespace Vantor::Main
