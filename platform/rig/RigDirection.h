#pragma once
// RigDirection: where the character rig faces. Right is the mirror image of left.
#include <string_view>

namespace Platform::Rig {

enum class RigDirection { Down = 0, Up = 1, Left = 2, Right = 3 };

// The name used in atlas cells ("down", "up", "left", "right").
std::string_view RigDirectionName(RigDirection direction);

}  // namespace Platform::Rig
