#pragma once
// MonsterTagComponent: the tag (no fields) on monsters and split clones.

namespace Vantor::GamePlay {

struct MonsterTagComponent {};

}  // namespace Vantor::GamePlay
