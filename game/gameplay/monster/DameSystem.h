#pragma once
// DameSystem: the creators of damage-request entities (a DameComponent with its DameParam buffer). It has no
// per-frame step.
#include <span>

#include "ecs/System.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/gameplay/monster/DameComponent.h"
#include "game/gameplay/monster/DameParam.h"

namespace Vantor::Monster {

class DameSystem : public Ecs::System {
public:
    // A new entity through `writer` with the request and `params` in order; returns it (a placeholder when the
    // writer defers).
    static Ecs::Entity SpawnDameComponent(Core::ECS::IEntityWriter& writer, DameAreaType areaType, Ecs::Entity src,
                                          Ecs::Entity target, std::span<const DameParam> params);
    // The same from a fixed list, for jobs.
    static Ecs::Entity SpawnDameComponentForJob(Core::ECS::IEntityWriter& writer, DameAreaType areaType,
                                                Ecs::Entity src, Ecs::Entity target, const FixedDameParams& params);
};

}  // namespace Vantor::Monster
