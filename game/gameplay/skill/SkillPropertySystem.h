#pragma once
// SkillPropertySystem: the four stat skills, applied at each grant (no per-frame work).
#include "ecs/Entity.h"
#include "game/core/scripts/IEntityWriter.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/inventory/enums/PropertyId.h"

namespace Vantor::Skill {

class SkillPropertySystem {
public:
    // Writes `statusComponent` plus, for each level from lastLevel + 1 to currentLevel, the base stat times
    // that level's step of PercentIncrease, added to the current and the maximum stat (base unchanged).
    // Returns what it wrote.
    static GamePlay::StatusComponent UpdateProperty(Core::ECS::IEntityWriter& writer, Ecs::Entity entity,
                                                    const GamePlay::StatusComponent& statusComponent,
                                                    Inventory::Enums::PropertyId propertyId, int lastLevel,
                                                    int currentLevel);
};

}  // namespace Vantor::Skill
