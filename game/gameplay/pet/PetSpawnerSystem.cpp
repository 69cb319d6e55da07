/*
 * Builds the entities for a raised pet and for the visual that announces it. SpawnPet leaves the
 * work to the monster spawner and writes through the caller's writer, while SpawnVfxPetSummon
 * changes the default world directly.
 */
#include "game/gameplay/pet/PetSpawnerSystem.h"

#include "ecs/Transform.h"
#include "engine/app/DefaultWorld.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/monster/MonsterSpawnerSystem.h"

namespace Vantor::Pet {

using namespace GamePlay;

Ecs::Entity PetSpawnerSystem::SpawnPet(Core::ECS::IEntityWriter& writer, int index,
                                       const Ecs::float3& position, int level, float deltaStatus) {
    Ecs::Entity pet = Monster::MonsterSpawnerSystem::BaseSpawnMonster(
        writer, index, position, level, TypePrefab::PetAura, false, 1.0f, deltaStatus);
    // The builder can return the null entity; it must not be tagged and goes back to the caller as
    // it is.
    if (!pet.IsNull()) writer.AddComponent(pet, PetTagComponent{});
    return pet;
}

void PetSpawnerSystem::SpawnVfxPetSummon(const Ecs::float3& position, float scale) {
    PrefabComponent prefab;
    if (!PrefabController::TryGetPrefabComponent(TypePrefab::PetSummon, prefab)) return;
    Ecs::World& world = Engine::DefaultWorld::Get();
    Ecs::Entity vfx = world.Instantiate(prefab.Prefab);
    // The two scales multiply: a template scale of 2 and a stone scale of 0.5 give 1.
    world.AddComponent(vfx, Ecs::LocalTransform{position, Ecs::Math::Identity(), prefab.Scale * scale});
    world.AddComponent(vfx, DeadComponent{prefab.VfxDuration});
    world.AddComponent(vfx, RendererComponent::Default());
}

}  // namespace Vantor::Pet
