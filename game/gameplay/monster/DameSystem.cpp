/*
 * Writes a damage request through the caller's writer as one new entity, its DameComponent and its
 * DameParam buffer; the job variant passes its fixed list on as a span.
 */
#include "game/gameplay/monster/DameSystem.h"

namespace Vantor::Monster {

Ecs::Entity DameSystem::SpawnDameComponent(Core::ECS::IEntityWriter& writer, DameAreaType areaType, Ecs::Entity src,
                                           Ecs::Entity target, std::span<const DameParam> params) {
    const Ecs::Entity e = writer.CreateEntity();
    writer.AddComponent(e, DameComponent{areaType, src, target});
    // Added even when `params` is empty, so the entity has its buffer either way.
    auto buffer = writer.AddBuffer<DameParam>(e);
    for (const DameParam& p : params) buffer.Add(p);
    return e;
}

Ecs::Entity DameSystem::SpawnDameComponentForJob(Core::ECS::IEntityWriter& writer, DameAreaType areaType,
                                                 Ecs::Entity src, Ecs::Entity target, const FixedDameParams& params) {
    return SpawnDameComponent(writer, areaType, src, target, params.Items());
}

}  // namespace Vantor::Monster
