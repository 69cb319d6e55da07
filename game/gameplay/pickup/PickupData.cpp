/*
 * Checks pickup entries and converts their contents to and from JSON. ValidateEntry collects every
 * problem in the report instead of stopping at the first, while from_json throws on a content it
 * cannot identify. The \"Kind\" number links the two directions: to_json takes it from the
 * variant's position and from_json picks the type by it, so the order of the variant's types and
 * the TypePickup values must stay in step.
 */
#include "game/gameplay/pickup/PickupData.h"

#include <stdexcept>

#include "game/gameplay/base/StatusInfo.h"

namespace Vantor::Pickup {

void ValidateEntry(const PickupData& data, const std::string& field, Engine::ValidationReport& report) {
    if (data.Id.empty()) report.Error(field + ".Id", "is empty");
    int type = static_cast<int>(data.TypePrefab);
    if (!GamePlay::IsTypePrefab(type) || data.TypePrefab == GamePlay::TypePrefab::None)
        report.Error(field + ".TypePrefab", "{} is not a template key", type);
    if (data.Pickups.empty()) report.Error(field + ".Pickups", "is empty");
    for (size_t i = 0; i < data.Pickups.size(); ++i) {
        // Builds the path for the messages: field \"PickupDatas[1]\" and i = 0 give
        // \"PickupDatas[1].Pickups[0]\".
        std::string at = fmt::format("{}.Pickups[{}]", field, i);
        const auto& content = data.Pickups[i].Content;
        if (auto* heal = std::get_if<PickupHeal>(&content)) {
            // The negated form also rejects NaN.
            if (!(heal->Value > 0)) report.Error(at + ".Value", "must be above 0, got {}", heal->Value);
        } else if (auto* skill = std::get_if<PickupSkill>(&content)) {
            if (skill->Quantity < 1)
                report.Error(at + ".Quantity", "must be at least 1, got {}", skill->Quantity);
        } else if (auto* property = std::get_if<PickupProperty>(&content)) {
            if (!GamePlay::StatusInfo::HasStat(property->Property.Id))
                report.Error(at + ".Property.Id", "{} is not a battle stat",
                             static_cast<int>(property->Property.Id));
        } else if (auto* effect = std::get_if<PickUpEffect>(&content)) {
            if (!effect->Effect.is_object()) report.Error(at + ".Effect", "must be an object");
        }
    }
}

}  // namespace Vantor::Pickup

namespace Vantor::Pickup {

void to_json(Engine::Json::Value& j, const IPickup& pickup) {
    Engine::Json::Value fields;
    // Converts whichever type is held through its own JSON function, so a new kind needs no change
    // here.
    std::visit([&](const auto& content) { fields = content; }, pickup.Content);
    j = Engine::Json::Value::object();
    j["Kind"] = static_cast<int>(pickup.Kind());
    // The fields land beside \"Kind\" in one flat object: a PickupSkill of 2 becomes Kind 1 and
    // Quantity 2. A content type must not have a field called Kind, as it would overwrite the
    // number.
    for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = it.value();
}

void from_json(const Engine::Json::Value& j, IPickup& pickup) {
    if (!j.is_object()) throw std::invalid_argument("a pickup content expects an object");
    auto kind = j.find("Kind");
    // A missing \"Kind\", or one written as text or a fraction, is refused before it is read.
    if (kind == j.end() || !kind->is_number_integer())
        throw std::invalid_argument("a pickup content needs an integer \"Kind\"");
    int number = 0;
    Engine::Json::ReadField(j, "Kind", number);
    switch (static_cast<TypePickup>(number)) {
        case TypePickup::Heal:
            // The content is parsed before it is assigned, so if parsing throws, the pickup keeps
            // its former content.
            pickup.Content = j.get<PickupHeal>();
            break;
        case TypePickup::Skill:
            pickup.Content = j.get<PickupSkill>();
            break;
        case TypePickup::Properties:
            pickup.Content = j.get<PickupProperty>();
            break;
        case TypePickup::Effect:
            pickup.Content = j.get<PickUpEffect>();
            break;
        default:
            throw std::invalid_argument("unknown pickup kind " + std::to_string(number));
    }
}

}  // namespace Vantor::Pickup
