#pragma once
// The authored entity templates (data/templates.json): one object description per TypePrefab key, by member
// name, with its transform, look (sprite, mesh, material, particles) and the components its entity carries.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::GamePlay {

struct TemplateVector3 {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
};
VANTOR_JSON(TemplateVector3, X, Y, Z)

struct TemplateQuaternion {
    float X = 0.0f, Y = 0.0f, Z = 0.0f, W = 1.0f;
};
VANTOR_JSON(TemplateQuaternion, X, Y, Z, W)

// A sprite: an atlas cell, its size and pivot in pixels.
struct TemplateSprite {
    std::string Atlas;
    std::string Cell;
    float Width = 0.0f;
    float Height = 0.0f;
    float PivotX = 0.0f;
    float PivotY = 0.0f;
};
VANTOR_JSON(TemplateSprite, Atlas, Cell, Width, Height, PivotX, PivotY)

// One component of the template entity: its type name and its field values ({"Type": "...", fields...}).
struct TemplateComponent {
    std::string Type;
    Engine::Json::Value Values;
};
void to_json(Engine::Json::Value& j, const TemplateComponent& component);
void from_json(const Engine::Json::Value& j, TemplateComponent& component);

// One authored template object.
struct TemplateData {
    TemplateVector3 Position;
    TemplateQuaternion Rotation;
    float Scale = 1.0f;
    std::optional<TemplateSprite> Sprite;
    std::optional<float> ParticleDuration;  // the particle system's duration, when it has one
    std::string Mesh;                       // instanced-drawing mesh, when it has one
    std::string Material;                   // instanced-drawing material, when it has one
    std::vector<TemplateComponent> Components;
};
VANTOR_JSON(TemplateData, Position, Rotation, Scale, Sprite, ParticleDuration, Mesh, Material, Components)

// The templates table. Templates is keyed by TypePrefab member name; Resolve fills ByKey.
struct PrefabTemplatesSO {
    std::map<std::string, TemplateData> Templates;

    std::map<TypePrefab, TemplateData> ByKey;  // resolved
};
VANTOR_JSON(PrefabTemplatesSO, Templates)

// Load hooks: keys by name; every key but None present; sprite sizes; known component types.
void Prepare(PrefabTemplatesSO& table, Engine::ValidationReport& report);
void Validate(const PrefabTemplatesSO& table, Engine::ValidationReport& report);

}  // namespace Vantor::GamePlay
