/*
 * Maps each skill number to the position of its record type in the ISkillInfo variant, and turns
 * that run-time position back into a compile-time type. IndexOf checks the skill number and reads
 * the table; TypeOf and Read pass its result to helpers that expand over the variant's
 * alternatives. FirstSkillOf searches the same table the other way.
 */
#include "game/gameplay/skill/SkillRecordTypes.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Vantor::Skill {

namespace {

// Asks a variant holding a T for its index, so reordering the ISkillInfo alternatives needs no
// change here.
template <typename T>
constexpr size_t Index() {
    return ISkillInfo(T{}).index();
}

// The table, in skill order.
const std::array<size_t, SKILL_COUNT>& Table() {
    // An entry's position is its TypeSkill value, so the order must follow the enum; the four
    // SkillPropertyInfo entries are skills 7 to 10. A missing entry would still compile and leave
    // a 0 at the end.
    static const std::array<size_t, SKILL_COUNT> table{
        Index<SkillMultiDirectionArrowComponent>(),
        Index<SkillLightningBigComponent>(),
        Index<SkillLightningRandomComponent>(),
        Index<SkillMultiShotHorizontalComponent>(),
        Index<SkillIncreaseDistanceLootDropComponent>(),
        Index<SkillIncreaseGoldBonusComponent>(),
        Index<SkillSummonPetComponent>(),
        Index<SkillPropertyInfo>(),
        Index<SkillPropertyInfo>(),
        Index<SkillPropertyInfo>(),
        Index<SkillPropertyInfo>(),
        Index<SkillDivideComponent>(),
        Index<SkillIronBastionComponent>(),
        Index<SkillPrisonComponent>(),
        Index<SkillKillDriveComponent>(),
        Index<SkillFireOrbComponent>(),
        Index<SkillFrostOrbComponent>(),
        Index<SkillDanceOfBladeComponent>(),
        Index<SkillSummonGolemComponent>(),
        Index<SkillPoisonZoneComponent>(),
        Index<SkillReactiveBlockComponent>(),
        Index<SkillManaConversionComponent>(),
    };
    return table;
}

// Builds one type_index per alternative on the first call. The index isn't range-checked, so it
// must come from Table().
template <size_t... I>
std::type_index TypeAt(size_t index, std::index_sequence<I...>) {
    static const std::array<std::type_index, sizeof...(I)> types{
        std::type_index(typeid(std::variant_alternative_t<I, ISkillInfo>))...};
    return types[index];
}

template <size_t... I>
ISkillInfo ReadAt(size_t index, const Engine::Json::Value& json, std::index_sequence<I...>) {
    ISkillInfo out;
    (void)((index == I ? (out = json.get<std::variant_alternative_t<I, ISkillInfo>>(), true) : false) || ...);
    return out;
}

constexpr auto ALTERNATIVES = std::make_index_sequence<std::variant_size_v<ISkillInfo>>();

}  // namespace

size_t SkillRecordTypes::IndexOf(TypeSkill typeSkill) {
    int value = static_cast<int>(typeSkill);
    if (!IsTypeSkill(value)) throw std::out_of_range("typeSkill: no skill " + std::to_string(value));
    return Table()[static_cast<size_t>(value)];
}

std::type_index SkillRecordTypes::TypeOf(TypeSkill typeSkill) {
    return TypeAt(IndexOf(typeSkill), ALTERNATIVES);
}

// Several skills can share a record type, so the scan stops at the lowest: SkillPropertyInfo
// matches at i = 7 and never reaches 8. A caller can't tell the fallback from a real match on
// skill 0.
TypeSkill SkillRecordTypes::FirstSkillOf(std::type_index type) {
    for (int i = 0; i < SKILL_COUNT; ++i)
        if (TypeAt(Table()[static_cast<size_t>(i)], ALTERNATIVES) == type) return static_cast<TypeSkill>(i);
    return TypeSkill::SkillMultiDirectionArrow;
}

ISkillInfo SkillRecordTypes::Read(TypeSkill typeSkill, const Engine::Json::Value& json) {
    return ReadAt(IndexOf(typeSkill), json, ALTERNATIVES);
}

}  // namespace Vantor::Skill
