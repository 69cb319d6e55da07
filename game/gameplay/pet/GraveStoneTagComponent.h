#pragma once
// GraveStoneTagComponent: marks a gravestone left by a fallen monster; the stone also carries that monster's
// kind and level, from which a pet is raised.
namespace Vantor::Pet {

struct GraveStoneTagComponent {};

}  // namespace Vantor::Pet
