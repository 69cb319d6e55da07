#pragma once
// ISkillInfo: one level of any skill, held by value: the record type of its skill. The alternatives are in
// the order of the skills that first use them (SkillPropertyInfo serves the four stat skills).
#include <string>
#include <variant>

#include "game/gameplay/skill/SkillDanceOfBladeComponent.h"
#include "game/gameplay/skill/SkillDivideComponent.h"
#include "game/gameplay/skill/SkillFireOrbComponent.h"
#include "game/gameplay/skill/SkillFrostOrbComponent.h"
#include "game/gameplay/skill/SkillIncreaseDistanceLootDropComponent.h"
#include "game/gameplay/skill/SkillIncreaseGoldBonusComponent.h"
#include "game/gameplay/skill/SkillIronBastionComponent.h"
#include "game/gameplay/skill/SkillKillDriveComponent.h"
#include "game/gameplay/skill/SkillLightningBigComponent.h"
#include "game/gameplay/skill/SkillLightningRandomComponent.h"
#include "game/gameplay/skill/SkillManaConversionComponent.h"
#include "game/gameplay/skill/SkillMultiDirectionArrowComponent.h"
#include "game/gameplay/skill/SkillMultiShotHorizontalComponent.h"
#include "game/gameplay/skill/SkillPoisonZoneComponent.h"
#include "game/gameplay/skill/SkillPrisonComponent.h"
#include "game/gameplay/skill/SkillPropertyInfo.h"
#include "game/gameplay/skill/SkillReactiveBlockComponent.h"
#include "game/gameplay/skill/SkillSummonGolemComponent.h"
#include "game/gameplay/skill/SkillSummonPetComponent.h"

namespace Vantor::Skill {

using ISkillInfo =
    std::variant<SkillMultiDirectionArrowComponent, SkillLightningBigComponent, SkillLightningRandomComponent,
                 SkillMultiShotHorizontalComponent, SkillIncreaseDistanceLootDropComponent,
                 SkillIncreaseGoldBonusComponent, SkillSummonPetComponent, SkillPropertyInfo,
                 SkillDivideComponent, SkillIronBastionComponent, SkillPrisonComponent,
                 SkillKillDriveComponent, SkillFireOrbComponent, SkillFrostOrbComponent,
                 SkillDanceOfBladeComponent, SkillSummonGolemComponent, SkillPoisonZoneComponent,
                 SkillReactiveBlockComponent, SkillManaConversionComponent>;

// The level's text on skill cards.
inline std::string GetDescription(const ISkillInfo& info) {
    return std::visit([](const auto& record) { return record.GetDescription(); }, info);
}

}  // namespace Vantor::Skill
