#pragma once
// TypeSkill: the twenty-two battle skills, stored as their 32-bit value. The member name is the text used
// where a skill is written by name (logs, icon cells "skill_<name>").
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantor::Skill {

enum class TypeSkill : int32_t {
    SkillMultiDirectionArrow = 0,
    SkillLightningBig = 1,
    SkillLightningRandom = 2,
    SkillMultiShotHorizontal = 3,
    SkillIncreaseDistanceLootDrop = 4,
    SkillIncreaseGoldBonus = 5,
    SkillSummonPet = 6,
    SkillIncreaseHp = 7,
    SkillIncreaseAttackDame = 8,
    SkillIncreaseAttackSpeed = 9,
    SkillIncreaseMoveSpeed = 10,
    SkillDivide = 11,
    SkillIronBastion = 12,
    SkillPrison = 13,
    SkillKillDrive = 14,
    SkillFireOrb = 15,
    SkillFrostOrb = 16,
    SkillDanceOfBlade = 17,
    SkillSummonGolem = 18,
    SkillPoisonZone = 19,
    SkillReactiveBlock = 20,
    SkillManaConversion = 21,
};

inline constexpr int SKILL_COUNT = 22;

inline constexpr std::array<std::string_view, SKILL_COUNT> TYPE_SKILL_NAMES{
    "SkillMultiDirectionArrow",
    "SkillLightningBig",
    "SkillLightningRandom",
    "SkillMultiShotHorizontal",
    "SkillIncreaseDistanceLootDrop",
    "SkillIncreaseGoldBonus",
    "SkillSummonPet",
    "SkillIncreaseHp",
    "SkillIncreaseAttackDame",
    "SkillIncreaseAttackSpeed",
    "SkillIncreaseMoveSpeed",
    "SkillDivide",
    "SkillIronBastion",
    "SkillPrison",
    "SkillKillDrive",
    "SkillFireOrb",
    "SkillFrostOrb",
    "SkillDanceOfBlade",
    "SkillSummonGolem",
    "SkillPoisonZone",
    "SkillReactiveBlock",
    "SkillManaConversion",
};

constexpr bool IsTypeSkill(int value) {
    return value >= 0 && value < SKILL_COUNT;
}

// The member name; a value outside the members gives its number.
inline std::string Name(TypeSkill type) {
    int value = static_cast<int>(type);
    if (IsTypeSkill(value)) return std::string(TYPE_SKILL_NAMES[static_cast<size_t>(value)]);
    return std::to_string(value);
}

}  // namespace Vantor::Skill
