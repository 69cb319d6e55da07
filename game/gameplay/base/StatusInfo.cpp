/*
 * Maps property ids to stat fields through tables of member pointers, so that lookup, arithmetic
 * and property building reach the fields the same way. Properties are parsed into a copy, looked
 * up with StatOf and applied in place; the overload for several lists first folds them into one
 * and hands that to the single-list overload. Properties that cannot be used are logged and
 * skipped, whereas the indexer throws.
 */
#include "game/gameplay/base/StatusInfo.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/Log.h"
#include "game/gameplay/base/StatusExtensions.h"

namespace Vantor::GamePlay {
namespace {

using Inventory::Data::Property;
using Inventory::Enums::PropertyId;

constexpr size_t PROPERTY_COUNT = Inventory::Enums::Count<PropertyId>();
// Must match the fields of StatusInfo: a field missing from FIELDS would come out of the operators
// with its default 0.
constexpr size_t STAT_COUNT = 18;

using Field = float StatusInfo::*;

// Every field in declared order; arithmetic walks this list.
constexpr std::array<Field, STAT_COUNT> FIELDS{
    &StatusInfo::Damage,
    &StatusInfo::AttackSpeed,
    &StatusInfo::Range,
    &StatusInfo::DamageBonus,
    &StatusInfo::CriticalChance,
    &StatusInfo::CriticalDamage,
    &StatusInfo::MoveSpeed,
    &StatusInfo::Hp,
    &StatusInfo::Mp,
    &StatusInfo::Defense,
    &StatusInfo::RegenerationHp,
    &StatusInfo::RegenerationMp,
    &StatusInfo::Blocking,
    &StatusInfo::Resistance,
    &StatusInfo::LifeSteal,
    &StatusInfo::ArmorPenetration,
    &StatusInfo::SkillCooldownReduction,
    &StatusInfo::Size,
};

// Ids that are not set here keep a null member pointer, which StatOf hands on as the sign of no
// stat.
constexpr std::array<Field, PROPERTY_COUNT> BuildStatOfProperty() {
    std::array<Field, PROPERTY_COUNT> table{};
    auto set = [&](PropertyId id, Field field) { table[static_cast<size_t>(id)] = field; };
    set(PropertyId::Damage, &StatusInfo::Damage);
    set(PropertyId::AttackSpeed, &StatusInfo::AttackSpeed);
    set(PropertyId::Range, &StatusInfo::Range);
    set(PropertyId::DamageBonus, &StatusInfo::DamageBonus);
    set(PropertyId::CriticalChance, &StatusInfo::CriticalChance);
    set(PropertyId::CriticalDamage, &StatusInfo::CriticalDamage);
    set(PropertyId::MovementSpeed, &StatusInfo::MoveSpeed);
    set(PropertyId::HealthMax, &StatusInfo::Hp);
    set(PropertyId::ManaMax, &StatusInfo::Mp);
    set(PropertyId::Defense, &StatusInfo::Defense);
    set(PropertyId::HealthRecovery, &StatusInfo::RegenerationHp);
    set(PropertyId::ManaRecovery, &StatusInfo::RegenerationMp);
    set(PropertyId::Blocking, &StatusInfo::Blocking);
    set(PropertyId::Resistance, &StatusInfo::Resistance);
    set(PropertyId::LifeSteal, &StatusInfo::LifeSteal);
    set(PropertyId::ArmorPenetration, &StatusInfo::ArmorPenetration);
    set(PropertyId::SkillCooldownReduction, &StatusInfo::SkillCooldownReduction);
    set(PropertyId::Size, &StatusInfo::Size);
    return table;
}

constexpr std::array<Field, PROPERTY_COUNT> STAT_OF_PROPERTY = BuildStatOfProperty();

Field StatOf(PropertyId id) {
    auto index = static_cast<size_t>(id);
    // Rejects values outside the enum before they index the table.
    if (static_cast<int>(id) < 0 || index >= PROPERTY_COUNT) return nullptr;
    return STAT_OF_PROPERTY[index];
}

void WarnSkipped(const Property& property, std::string_view reason) {
    Engine::Log::Warning("Stat build skips property {} \"{}\": {}", Inventory::Enums::Name(property.Id),
                         property.Value, reason);
}

// Parses a copy of the property; false (warned) when its text does not parse.
bool Parsed(const Property& source, Property& parsed) {
    parsed = source;
    try {
        parsed.ParseValue();
        return true;
    } catch (const std::exception& e) {
        WarnSkipped(source, e.what());
        return false;
    }
}

template <typename Op>
StatusInfo Combine(const StatusInfo& a, const StatusInfo& b, Op op) {
    StatusInfo result;
    for (Field field : FIELDS) result.*field = op(a.*field, b.*field);
    return result;
}

}  // namespace

StatOutOfRange::StatOutOfRange(PropertyId id)
    : std::out_of_range(
          fmt::format("Specified argument was out of the range of valid values. (Parameter 'id') "
                      "Actual value was {}.",
                      Inventory::Enums::Name(id))),
      _id(id) {}

bool StatusInfo::HasStat(PropertyId id) {
    return StatOf(id) != nullptr;
}

float& StatusInfo::operator[](PropertyId id) {
    Field field = StatOf(id);
    // Thrown before a reference is handed out, so a failed write leaves the stats unchanged.
    if (!field) throw StatOutOfRange(id);
    return this->*field;
}

float StatusInfo::operator[](PropertyId id) const {
    Field field = StatOf(id);
    if (!field) throw StatOutOfRange(id);
    return this->*field;
}

// Order matters when flat and percentage values mix: Damage 100 with +10 then 50 % gives 165, with
// 50 % then +10 it gives 160.
void StatusInfo::AddProperties(const std::vector<Property>& properties) {
    Property property;
    for (const Property& source : properties) {
        if (!Parsed(source, property)) continue;
        Field field = StatOf(property.Id);
        if (!field) {
            WarnSkipped(property, "not a battle stat");
            continue;
        }
        float value = static_cast<float>(property.ValueInt);
        if (!property.Percentage) {
            this->*field += value;
        } else if (StatusExtensions::IsAlwaysPercent(property.Id)) {
            // 25 % adds 0.25, whatever the stat held before.
            this->*field += value / 100.0f;
        } else {
            // Repeated percentages compound within one list: two of 10 % turn 100 into 121.
            this->*field *= 1.0f + value / 100.0f;
        }
    }
}

// Damage 100 with one +5 and two 10 % entries gives 105 * 1.2 = 126; applied one by one, the
// percentages would give 127.05.
void StatusInfo::AddProperties(const std::vector<std::vector<Property>>& lists) {
    // Sums per (id, percentage flag); index 0 holds flat values, 1 percentages.
    std::array<std::array<long long, 2>, PROPERTY_COUNT> sums{};
    // Tells a sum of 0 from a pair that did not occur; without it absent ids would be merged as
    // well, and those of no stat would be warned about.
    std::array<std::array<bool, 2>, PROPERTY_COUNT> present{};
    Property property;
    for (const auto& list : lists) {
        for (const Property& source : list) {
            if (!Parsed(source, property)) continue;
            auto index = static_cast<size_t>(property.Id);
            // Guards the array bounds only. An id in range but without a stat passes here and is
            // warned about once per merged entry in the final call.
            if (static_cast<int>(property.Id) < 0 || index >= PROPERTY_COUNT) {
                WarnSkipped(property, "not a battle stat");
                continue;
            }
            size_t kind = property.Percentage ? 1 : 0;
            sums[index][kind] += property.ValueInt;
            present[index][kind] = true;
        }
    }
    std::vector<Property> merged;
    // Putting the flat pass first lets the percentages scale the flat additions too.
    for (size_t kind = 0; kind < 2; ++kind) {
        for (size_t index = 0; index < PROPERTY_COUNT; ++index) {
            if (!present[index][kind]) continue;
            // Summed in 64 bits and clamped to the int range, since the value goes back to text
            // and is parsed again by the final call.
            long long sum = std::clamp<long long>(sums[index][kind], INT_MIN, INT_MAX);
            merged.emplace_back(static_cast<PropertyId>(index), std::to_string(sum), kind == 1);
        }
    }
    AddProperties(merged);
}

StatusInfo operator+(const StatusInfo& a, const StatusInfo& b) {
    return Combine(a, b, [](float x, float y) { return x + y; });
}

StatusInfo operator*(const StatusInfo& a, const StatusInfo& b) {
    return Combine(a, b, [](float x, float y) { return x * y; });
}

// Combine needs two operands, so a is passed twice and the second value is ignored.
StatusInfo operator*(const StatusInfo& a, float factor) {
    return Combine(a, a, [factor](float x, float) { return x * factor; });
}

}  // namespace Vantor::GamePlay
