#pragma once
// PlayerTagComponent: the tag (no fields) on the hero's entity.

namespace Vantor::GamePlay {

struct PlayerTagComponent {};

}  // namespace Vantor::GamePlay
