#pragma once
// PositionCharacter: the five heights the tutorial's guide character can stand at, top to bottom.
namespace Vantor::Tutorial {

enum class PositionCharacter {
    Top = 0,
    MidTop = 1,
    Mid = 2,
    MidBot = 3,
    Bot = 4,
};

}  // namespace Vantor::Tutorial
