#pragma once
// PetSpawnerSystem: the two builders of the pet side: a pet creature, and the short-lived summoning visual.
#include "ecs/Entity.h"
#include "ecs/Math.h"
#include "game/core/scripts/IEntityWriter.h"

namespace Vantor::Pet {

class PetSpawnerSystem {
public:
    // A creature of kind `index` with the pet aura, no skills, full size and every stat times
    // `deltaStatus`, tagged as a pet. The null entity when it cannot be built.
    static Ecs::Entity SpawnPet(Core::ECS::IEntityWriter& writer, int index, const Ecs::float3& position,
                                int level, float deltaStatus);
    // The PetSummon visual at `position`, its template's scale times `scale`, removed after the template's
    // particle duration. Immediate; nothing without the template.
    static void SpawnVfxPetSummon(const Ecs::float3& position, float scale);
};

}  // namespace Vantor::Pet
