#pragma once
// StatusInfo: a creature's eighteen battle stats as plain floats, with field-by-field arithmetic, access by
// PropertyId and the rules that add item and rune properties to it.
#include <stdexcept>
#include <vector>

#include "engine/core/Json.h"
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/PropertyId.h"

namespace Vantor::GamePlay {

// Raised by the PropertyId indexer for an id that is not one of the eighteen stats.
class StatOutOfRange : public std::out_of_range {
public:
    explicit StatOutOfRange(Inventory::Enums::PropertyId id);
    // The name of the offending argument: "id".
    const char* ParamName() const { return "id"; }
    Inventory::Enums::PropertyId ActualValue() const { return _id; }

private:
    Inventory::Enums::PropertyId _id;
};

// Fraction stats (DamageBonus, CriticalChance, CriticalDamage, Blocking, Resistance, LifeSteal,
// ArmorPenetration, SkillCooldownReduction) hold fractions: 0.25 is 25 %.
struct StatusInfo {
    float Damage = 0.0f;
    float AttackSpeed = 0.0f;
    float Range = 0.0f;
    float DamageBonus = 0.0f;
    float CriticalChance = 0.0f;
    float CriticalDamage = 0.0f;
    float MoveSpeed = 0.0f;
    float Hp = 0.0f;
    float Mp = 0.0f;
    float Defense = 0.0f;
    float RegenerationHp = 0.0f;
    float RegenerationMp = 0.0f;
    float Blocking = 0.0f;
    float Resistance = 0.0f;
    float LifeSteal = 0.0f;
    float ArmorPenetration = 0.0f;
    float SkillCooldownReduction = 0.0f;
    float Size = 0.0f;

    // The stat of a PropertyId (MovementSpeed -> MoveSpeed, HealthMax -> Hp, ManaMax -> Mp,
    // HealthRecovery -> RegenerationHp, ManaRecovery -> RegenerationMp, the rest by name).
    // Throws StatOutOfRange for any other id.
    float& operator[](Inventory::Enums::PropertyId id);
    float operator[](Inventory::Enums::PropertyId id) const;
    // True for the eighteen ids the indexer accepts.
    static bool HasStat(Inventory::Enums::PropertyId id);

    // Adds properties in list order: a flat value adds to its stat; a percentage adds value / 100 to a
    // fraction stat and multiplies any other stat by (1 + value / 100). A property of no stat, or with a
    // value text that does not parse, is skipped with a warning.
    void AddProperties(const std::vector<Inventory::Data::Property>& properties);
    // Merges the lists per (id, percentage), summing whole values, and adds the merged properties flat ones
    // first, then by id: each percentage applies once to its summed value, never compounded per item.
    void AddProperties(const std::vector<std::vector<Inventory::Data::Property>>& lists);

    friend StatusInfo operator+(const StatusInfo& a, const StatusInfo& b);
    friend StatusInfo operator*(const StatusInfo& a, const StatusInfo& b);
    friend StatusInfo operator*(const StatusInfo& a, float factor);
    friend StatusInfo operator*(float factor, const StatusInfo& a) { return a * factor; }
    bool operator==(const StatusInfo&) const = default;
};
VANTOR_JSON(StatusInfo, Damage, AttackSpeed, Range, DamageBonus, CriticalChance, CriticalDamage, MoveSpeed,
            Hp, Mp, Defense, RegenerationHp, RegenerationMp, Blocking, Resistance, LifeSteal,
            ArmorPenetration, SkillCooldownReduction, Size)

}  // namespace Vantor::GamePlay
