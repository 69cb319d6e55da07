/*
 * Defines the ids of entity templates and converts between three forms of them: the enum member,
 * its name and its plain integer. Both name conversions and the integer check walk the same table,
 * TYPE_PREFAB_NAMES, so a member without a row there has no name, can't be found by name and
 * counts as no member. The conversions keep no state.
 */
#pragma once
// TypePrefab: the key of an entity template (data/templates.json). Stored as its integer value; the
// templates file and the log name it by member name.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace Vantor::GamePlay {

// The values have gaps (12 to 20 and 30 to 41), so a value is not an index into the name table:
// FireOrb is 21 but sits in row 12. The numbers are the stored form, so renumbering a member
// changes what existing data means.
enum class TypePrefab {
    None = 0,
    Exp = 1,
    Gold = 2,
    GraveStone = 3,
    MonsterAura = 4,
    PetAura = 5,
    PetSummon = 6,
    Arrow = 7,
    LightningBig = 8,
    LightningRandom = 9,
    Empty = 10,
    TextDame = 11,
    FireOrb = 21,
    Prison = 22,
    IronBastion = 23,
    FrostOrb = 24,
    Blade = 25,
    EffectPoison = 26,
    EffectSlow = 27,
    EffectBleed = 28,
    PoisonZone = 29,
    PickupHeal = 42,
    PickupSkill = 43,
    PickupPropertyAttack = 44,
    PickupEffectAttack = 45,
    Monster = 46,
    ReactiveBlock = 47,
    EffectHeal = 48,
    EffectRegenerationHp = 49,
};

// Every member with its name, in value order.
inline constexpr std::array<std::pair<TypePrefab, std::string_view>, 29> TYPE_PREFAB_NAMES = {{
    {TypePrefab::None, "None"},
    {TypePrefab::Exp, "Exp"},
    {TypePrefab::Gold, "Gold"},
    {TypePrefab::GraveStone, "GraveStone"},
    {TypePrefab::MonsterAura, "MonsterAura"},
    {TypePrefab::PetAura, "PetAura"},
    {TypePrefab::PetSummon, "PetSummon"},
    {TypePrefab::Arrow, "Arrow"},
    {TypePrefab::LightningBig, "LightningBig"},
    {TypePrefab::LightningRandom, "LightningRandom"},
    {TypePrefab::Empty, "Empty"},
    {TypePrefab::TextDame, "TextDame"},
    {TypePrefab::FireOrb, "FireOrb"},
    {TypePrefab::Prison, "Prison"},
    {TypePrefab::IronBastion, "IronBastion"},
    {TypePrefab::FrostOrb, "FrostOrb"},
    {TypePrefab::Blade, "Blade"},
    {TypePrefab::EffectPoison, "EffectPoison"},
    {TypePrefab::EffectSlow, "EffectSlow"},
    {TypePrefab::EffectBleed, "EffectBleed"},
    {TypePrefab::PoisonZone, "PoisonZone"},
    {TypePrefab::PickupHeal, "PickupHeal"},
    {TypePrefab::PickupSkill, "PickupSkill"},
    {TypePrefab::PickupPropertyAttack, "PickupPropertyAttack"},
    {TypePrefab::PickupEffectAttack, "PickupEffectAttack"},
    {TypePrefab::Monster, "Monster"},
    {TypePrefab::ReactiveBlock, "ReactiveBlock"},
    {TypePrefab::EffectHeal, "EffectHeal"},
    {TypePrefab::EffectRegenerationHp, "EffectRegenerationHp"},
}};

// The member name; a value of no member gives "" .
constexpr std::string_view Name(TypePrefab type) {
    for (const auto& [value, name] : TYPE_PREFAB_NAMES)
        if (value == type) return name;
    return "";
}

// Matches the whole name, case included: "Gold" gives Gold, "gold" gives nullopt. "None" is a row
// too, so it gives the member None, which differs from an empty result.
inline std::optional<TypePrefab> TypePrefabFromName(std::string_view name) {
    for (const auto& [value, member] : TYPE_PREFAB_NAMES)
        if (member == name) return value;
    return std::nullopt;
}

// True for a value that is a member.
constexpr bool IsTypePrefab(int value) {
    for (const auto& [member, name] : TYPE_PREFAB_NAMES)
        if (static_cast<int>(member) == value) return true;
    return false;
}

}  // namespace Vantor::GamePlay
