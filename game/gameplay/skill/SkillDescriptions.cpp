// The card texts of every skill level. Numbers use the default float form unless a fixed form is named;
// fractions (Percent...) are shown times 100, computed in single precision like the stored value.
#include <cmath>

#include <fmt/format.h>

#include "game/gameplay/skill/DescriptionFormat.h"
#include "game/gameplay/skill/ISkillInfo.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Skill {

namespace {

// For values shown in their stored unit, such as seconds, radii and distances.
std::string G(float value) {
    return DescriptionFormat::General(value);
}
// A stored 0.25 becomes 25. The percent sign is not added here; each sentence carries its own.
std::string Percent(float fraction) {
    return DescriptionFormat::General(fraction * 100.0f);
}

}  // namespace

// Rate is the time between volleys in seconds, not shots per second, so a smaller number is the
// stronger level.
std::string SkillMultiDirectionArrowComponent::GetDescription() const {
    return fmt::format("Shoot {} arrows per {} seconds. Each arrow have {}% dame", QuantityArrow, G(Rate),
                       Percent(PercentDame));
}

// The placeholders are filled by position and most arguments are already strings, so a reordered
// sentence with unchanged arguments would still compile and show the wrong numbers.
std::string SkillLightningBigComponent::GetDescription() const {
    return fmt::format("Call a big lightning from sky. Deal {}% dame with {} radius per {} seconds.",
                       Percent(PercentDame), G(Radius), G(Rate));
}

// The damage share is stated once and not multiplied by Quantity.
std::string SkillLightningRandomComponent::GetDescription() const {
    return fmt::format("Call {} lightnings from sky. Deal {}% dame with {} radius per {} seconds.", Quantity,
                       Percent(PercentDame), G(Radius), G(Rate));
}

std::string SkillMultiShotHorizontalComponent::GetDescription() const {
    return fmt::format("Add {} arrow with {}% dame ", QuantityArrow, Percent(PercentDame));
}

// The distance is shown as stored, not as a percentage, unlike the gold bonus below.
std::string SkillIncreaseDistanceLootDropComponent::GetDescription() const {
    return fmt::format("Increase {} distance collected loot drop.", G(DistanceLootDrop));
}

std::string SkillIncreaseGoldBonusComponent::GetDescription() const {
    return fmt::format("Increase {}% gold collected from monster.", Percent(GoldBonus));
}

// SummonRate is a fraction although its name does not say so: 0.3 reads as 30%. The energy is
// shown as stored.
std::string SkillSummonPetComponent::GetDescription() const {
    return fmt::format(
        "When kill monster you have {}% to drop gravestone. You can use skill to summon pet from those "
        "gravestone. Each summon need {} energy",
        Percent(SummonRate), G(EnergyEachPet));
}

// Serves every skill that raises a stat. The stat's name comes from the record, so the text is
// right only while PropertyId fits the skill, which the table's Validate checks.
std::string SkillPropertyInfo::GetDescription() const {
    return fmt::format("Increase base {} {}%", Inventory::Enums::Name(PropertyId), Percent(PercentIncrease));
}

// The share holds for each clone and is not divided among them: two clones at 0.5 read as 50%.
std::string SkillDivideComponent::GetDescription() const {
    return fmt::format("When die monster will be separate into {} with {}% status ", QuantityDivide,
                       Percent(PercentStatusEachClone));
}

// The sentence already says "lose", so the sign of the move speed is dropped: -0.3 reads as 30%.
std::string SkillIronBastionComponent::GetDescription() const {
    return fmt::format("Gain {}% DEF and {}% HP regen, but lose {}% move speed for {} seconds.",
                       Percent(PercentDef), Percent(PercentRegenerationMaxHp),
                       G(std::fabs(PercentMoveSpeed * 100.0f)), G(Duration));
}

// The first part ends in a space because the second is appended directly to it.
std::string SkillPrisonComponent::GetDescription() const {
    return fmt::format(
               "Cast a prison every {} seconds. If it reaches the player, it roots them for {} seconds. ",
               G(Rate), G(DurationRoot)) +
           fmt::format("Max range: {}, stays {} seconds if it misses.", G(MaxDistance), G(DurationStay));
}

// The figure is the gain of a single stack; the text gives no total.
std::string SkillKillDriveComponent::GetDescription() const {
    return fmt::format("Gain {}% dame each kill", Percent(PercentDameEachStack));
}

// One orb reads "1 fire orb" and three read "3 fire orbs"; a quantity of 0 also takes the form
// without the s.
std::string SkillFireOrbComponent::GetDescription() const {
    return fmt::format("{} fire orb{} orbit the caster, dealing {}% damage.", Quantity,
                       Quantity < 2 ? "" : "s", Percent(PercentDame));
}

// Speed, DistanceLimit and Cooldown are left out, so levels that differ only in those have the
// same text.
std::string SkillFrostOrbComponent::GetDescription() const {
    return fmt::format("Fires {} frost orbs that seek random enemies and deal {}% of your damage every {}s",
                       Quantity, Percent(PercentDame), G(Rate));
}

// Only the count and damage are named; changes to Speed, Range, RateDame or SizeBlade do not show
// on the card.
std::string SkillDanceOfBladeComponent::GetDescription() const {
    return fmt::format(
        "Summons {} flying blades that orbit you and strike nearby enemies for {}% of your damage", Quantity,
        Percent(PercentDame));
}

// The respawn time has one fixed decimal, so 10 reads as 10.0. The first part has no full stop
// because either ending supplies it.
std::string SkillSummonGolemComponent::GetDescription() const {
    return fmt::format(
               "Summons a golem with {}% of your stats. When it dies, it will be reborn after {} seconds",
               Percent(PercentStatus), DescriptionFormat::Fixed(RespawnTime, 1)) +
           (HaveSomePlayerSkill ? ", inheriting one of your skills." : ".");
}

std::string SkillPoisonZoneComponent::GetDescription() const {
    using F = DescriptionFormat;
    // The second argument of Fixed is the number of decimals: one for times, none for percentages,
    // so 3 seconds reads 3.0 and a share of 0.05 reads 5. The slow loses its sign, since "slowed
    // by" already gives the direction.
    return fmt::format("Create {} poison zones ever {}s.", Quantity, G(Rate)) +
           fmt::format("Each zone lasts {}s and deals {}% damage per second.", F::Fixed(DurationZone, 1),
                       F::Fixed(PercentZoneDame * 100.0f, 0)) +
           fmt::format("Enemies hit are poisoned {}% HP per second for {}s ",
                       F::Fixed(PercentHpPoisonDame * 100.0f, 0), F::Fixed(DurationEffect, 1)) +
           fmt::format("and slowed by {}%.", F::Fixed(std::fabs(PercentSlow) * 100.0f, 0));
}

std::string SkillReactiveBlockComponent::GetDescription() const {
    return fmt::format("When first hit by a attack. Gain a shield blocking in {}s", G(Duration));
}

// The two values differ in form: PercentMana is a fraction shown times 100, RateConversion a plain
// factor shown as stored.
std::string SkillManaConversionComponent::GetDescription() const {
    return fmt::format("Convert {}% Mp to Hp with rate {}", Percent(PercentMana), G(RateConversion));
}

}  // namespace Vantor::Skill
