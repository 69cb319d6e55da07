/*
 * Turns a facing into its lower-case word through a switch; a value outside the four cases falls
 * through to "down".
 */
#include "platform/rig/RigDirection.h"

namespace Platform::Rig {

std::string_view RigDirectionName(RigDirection direction) {
    switch (direction) {
        case RigDirection::Down:
            return "down";
        case RigDirection::Up:
            return "up";
        case RigDirection::Left:
            return "left";
        case RigDirection::Right:
            return "right";
    }
    return "down";
}

}  // namespace Platform::Rig
