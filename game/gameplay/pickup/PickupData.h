#pragma once
// PickupData: one stage pickup: the template its entity is made from and its contents, applied in order when
// the hero collects it. Contents are written as objects with a "Kind" (TypePickup) and the kind's fields.
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/base/TypePrefab.h"
#include "game/inventory/data/Property.h"

namespace Vantor::Pickup {

// The kinds of pickup contents; nothing selects by it but the data files.
enum class TypePickup { Heal = 0, Skill = 1, Properties = 2, Effect = 3 };

// Heals Value, or Value x the maximum Hp when IsPercent; never above the maximum.
struct PickupHeal {
    float Value = 0.0f;
    bool IsPercent = false;
    bool operator==(const PickupHeal&) const = default;
};
VANTOR_JSON(PickupHeal, Value, IsPercent)

// Opens the level-up skill choice Quantity times.
struct PickupSkill {
    int Quantity = 0;
    bool operator==(const PickupSkill&) const = default;
};
VANTOR_JSON(PickupSkill, Quantity)

// Adds one property to the hero's current stats.
struct PickupProperty {
    Inventory::Data::Property Property;
    bool operator==(const PickupProperty&) const = default;
};
VANTOR_JSON(PickupProperty, Property)

// Appends one timed effect to the hero's effect list. Kept as its JSON record until the effect entry type
// of the effect system reads it.
struct PickUpEffect {
    Engine::Json::Value Effect;
    bool operator==(const PickUpEffect&) const = default;
};
VANTOR_JSON(PickUpEffect, Effect)

// One content of a pickup: any of the four kinds.
struct IPickup {
    std::variant<PickupHeal, PickupSkill, PickupProperty, PickUpEffect> Content;
    TypePickup Kind() const { return static_cast<TypePickup>(Content.index()); }
    bool operator==(const IPickup&) const = default;
};
void to_json(Engine::Json::Value& j, const IPickup& pickup);
void from_json(const Engine::Json::Value& j, IPickup& pickup);

struct PickupData {
    std::string Id;  // the key maps use to name this pickup
    GamePlay::TypePrefab TypePrefab = GamePlay::TypePrefab::None;
    std::vector<IPickup> Pickups;
};
VANTOR_JSON(PickupData, Id, TypePrefab, Pickups)

// Reports bad values of one entry under `field` ("PickupDatas[1]").
void ValidateEntry(const PickupData& data, const std::string& field, Engine::ValidationReport& report);

}  // namespace Vantor::Pickup
