#pragma once
// DameComponent: a damage request as an entity: the area shape, the entity dealing it and the one taking it;
// its numbers are in the entity's DameParam buffer. Nothing in the battle makes or reads these yet.
#include "ecs/ComponentType.h"
#include "ecs/Entity.h"

namespace Vantor::Monster {

enum class DameAreaType { Single = 0, Circle = 1, Box = 2 };

struct DameComponent {
    DameAreaType AreaType = DameAreaType::Single;
    Ecs::Entity Source;
    Ecs::Entity Target;

    static auto EntityFields() { return Ecs::Fields(&DameComponent::Source, &DameComponent::Target); }
};

}  // namespace Vantor::Monster
