/*
 * Converts template components to and from a flat JSON form and checks the templates table in two
 * passes. Prepare turns name keys into TypePrefab keys, and Validate looks for missing keys in
 * that result, so Prepare has to run first. Both passes add problems to the report and carry on,
 * so one load can list many; a component that is not an object or lacks a string "Type" throws
 * while it is read.
 */
#include "game/gameplay/gameplay/PrefabTemplates.h"

#include <cmath>
#include <stdexcept>

#include "game/gameplay/gameplay/TemplateComponents.h"
#include "game/gameplay/monster/MonsterAtlas.h"

namespace Vantor::GamePlay {

// The type and the values end up side by side: "LocalTransform" with the values {"Scale": 2}
// becomes {"Type": "LocalTransform", "Scale": 2}.
void to_json(Engine::Json::Value& j, const TemplateComponent& component) {
    j = Engine::Json::Value::object();
    j["Type"] = component.Type;
    if (component.Values.is_object())
        for (auto it = component.Values.begin(); it != component.Values.end(); ++it) j[it.key()] = it.value();
}

void from_json(const Engine::Json::Value& j, TemplateComponent& component) {
    if (!j.is_object()) throw std::invalid_argument("a template component expects an object");
    auto type = j.find("Type");
    if (type == j.end() || !type->is_string())
        throw std::invalid_argument("a template component needs a \"Type\"");
    component.Type = type->get<std::string>();
    // Starting from an empty object drops earlier values and keeps Values an object even when the
    // component lists nothing but its type.
    component.Values = Engine::Json::Value::object();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "Type") component.Values[it.key()] = it.value();
}

void Prepare(PrefabTemplatesSO& table, Engine::ValidationReport& report) {
    // Clearing first keeps keys of an earlier run from hiding a template that is now missing.
    table.ByKey.clear();
    for (const auto& [name, data] : table.Templates) {
        auto key = TypePrefabFromName(name);
        if (!key) {
            report.Error("Templates." + name, "\"{}\" is not a template key", name);
            // The entry stays in Templates, so Validate still checks its values although no key
            // leads to it.
            continue;
        }
        table.ByKey[*key] = data;
    }
}

void Validate(const PrefabTemplatesSO& table, Engine::ValidationReport& report) {
    for (const auto& [key, name] : TYPE_PREFAB_NAMES) {
        if (key == TypePrefab::None) continue;
        if (!table.ByKey.contains(key)) report.Error("Templates", "no template for key {}", name);
    }
    for (const auto& [name, data] : table.Templates) {
        std::string field = "Templates." + name;
        // Zero, negative, infinite and NaN scales are all refused.
        if (!std::isfinite(data.Scale) || !(data.Scale > 0))
            report.Error(field + ".Scale", "must be above 0, got {}", data.Scale);
        if (data.Sprite) {
            if (data.Sprite->Atlas.empty() || data.Sprite->Cell.empty())
                report.Error(field + ".Sprite", "names no atlas cell");
            // Checked against the generated art when it is there (it is made at build time).
            else if (Monster::MonsterAtlas::HasCell(data.Sprite->Atlas, data.Sprite->Cell) == false)
                report.Error(field + ".Sprite.Cell", "atlas {} has no cell \"{}\"", data.Sprite->Atlas,
                             data.Sprite->Cell);
            // The negated comparisons also catch NaN, which "<= 0" would let through.
            if (!(data.Sprite->Width > 0) || !(data.Sprite->Height > 0))
                report.Error(field + ".Sprite", "size {} x {} must be above 0", data.Sprite->Width,
                             data.Sprite->Height);
        }
        // An absent duration is fine and so is exactly 0; a negative one or NaN is reported.
        if (data.ParticleDuration && !(*data.ParticleDuration >= 0))
            report.Error(field + ".ParticleDuration", "must be 0 or more seconds, got {}",
                         *data.ParticleDuration);
        for (size_t i = 0; i < data.Components.size(); ++i) {
            const auto& component = data.Components[i];
            std::string at = fmt::format("{}.Components[{}]", field, i);
            // An unknown type is reported at its ".Type" path and not checked further, so it gives
            // one error instead of two.
            if (!TemplateComponents::IsKnown(component.Type))
                report.Error(at + ".Type", "unknown component \"{}\"", component.Type);
            else if (auto problem = TemplateComponents::Check(component))
                report.Error(at, *problem);
        }
    }
}

}  // namespace Vantor::GamePlay
