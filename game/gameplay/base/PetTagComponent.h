#pragma once
// PetTagComponent: the tag (no fields) on gravestone pets and the golem.

namespace Vantor::GamePlay {

struct PetTagComponent {};

}  // namespace Vantor::GamePlay
