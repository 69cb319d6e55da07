/*
 * Turns damage results into short-lived numbers drawn with instanced glyphs. Both SpawnTextDame
 * overloads only record an entity holding the damage info, its start position and a full timer.
 * Each OnUpdate ages these entities and rebuilds the shared glyph lists from nothing, and Render
 * then draws whatever the last update left there, so it must run after it.
 */
#include "game/gameplay/gameplay/TextDameSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/ReserveGrowing.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/Rounding.h"
#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "game/gameplay/gameplay/BattleMaterials.h"
#include "game/gameplay/gameplay/PrefabController.h"

namespace Vantor::GamePlay {

namespace {

constexpr glm::vec4 WHITE(1.0f, 1.0f, 1.0f, 1.0f);
constexpr glm::vec4 RED(1.0f, 0.0f, 0.0f, 1.0f);
constexpr float DIGIT_STEP = 0.75f;     // glyph sizes between digits
constexpr float CRITICAL_GAP = 0.375f;  // extra glyph sizes before the critical mark

}  // namespace

void TextDameSystem::Glyphs::Clear() {
    Matrices.clear();
    Colors.clear();
    Indices.clear();
}

// Appends to all three lists together: entry i of each describes the same glyph, and Render
// depends on that when it picks entries by index.
void TextDameSystem::Glyphs::AddInstance(const Ecs::float3& position, float offset, float size,
                                         const glm::vec4& color, int index) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(position.x + offset, position.y, position.z));
    Matrices.push_back(glm::scale(m, glm::vec3(size)));
    Colors.push_back(color);
    Indices.push_back(index);
}

void TextDameSystem::SpawnTextDame(Ecs::EntityCommandBuffer& ecb, const Ecs::float3& position,
                                   const Monster::DameInfo& info) {
    PrefabComponent empty;
    if (!PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty)) return;
    const Ecs::Entity e = ecb.Instantiate(empty.Prefab);
    ecb.AddComponent(e, TextDameSpawnComponent{info, position, LIFETIME});
}

// Unlike the other overload, this one starts from a bare entity and asks the registry for no
// template, so it records a number even before the templates are collected.
void TextDameSystem::SpawnTextDame(const Ecs::ParallelWriter& writer, int sortKey,
                                   const Ecs::float3& position, const Monster::DameInfo& info) {
    const Ecs::Entity e = writer.CreateEntity(sortKey);
    writer.AddComponent(sortKey, e, TextDameSpawnComponent{info, position, LIFETIME});
}

void TextDameSystem::BuildTextDameVisual(const Monster::DameInfo& info, const Ecs::float3& position,
                                         float size, Glyphs& glyphs) {
    if (info.IsBlock) {
        glyphs.AddInstance(position, 0.0f, size, WHITE, GLYPH_BLOCK);
        return;
    }
    // Halves go to the even neighbour, so 2.5 shows 2 and 0.5 gives 0, which draws no digits; a
    // critical hit still gets its mark.
    int n = RoundHalfToEven(info.Dame);
    const glm::vec4& color = info.IsCritical ? RED : WHITE;
    float offset = 0.0f;
    if (n >= 1) {
        // Digits come out lowest first, so the offset moves left and the units digit sits at the
        // position itself. With size 1, 125 puts 5 at 0, 2 at -0.75 and 1 at -1.5; the offset ends
        // at -2.25 and a critical mark lands at -2.625.
        while (n > 0) {
            glyphs.AddInstance(position, offset, size, color, n % 10);
            offset -= DIGIT_STEP * size;
            n /= 10;
        }
    }
    if (info.IsCritical)
        glyphs.AddInstance(position, offset - CRITICAL_GAP * size, size, WHITE, GLYPH_CRITICAL);
}

void TextDameSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _numbers = World().Query().All<TextDameSpawnComponent>().Build();
}

void TextDameSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    float size = 0.0f;
    try {
        size = PrefabController::GetPrefab(TypePrefab::TextDame).Scale;
    } catch (const std::out_of_range&) {
        // No glyph template in this scene: numbers age and go, nothing is drawn.
    }
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _glyphs.Clear();
    _numbers.ForEach<TextDameSpawnComponent>([&](Ecs::Entity e, TextDameSpawnComponent& number) {
        number.Timer -= dt;
        // The shift is derived from the elapsed time and the stored position stays unchanged, so
        // nothing accumulates between frames.
        const Ecs::float3 at(number.Position.x, number.Position.y + (LIFETIME - number.Timer) * RISE,
                             number.Position.z);
        if (size > 0.0f) BuildTextDameVisual(number.DameInfo, at, size, _glyphs);
        if (number.Timer <= 0.0f) ecb.DestroyEntity(e);  // still drawn this frame
    });
    // Expired numbers are destroyed here, after the query loop has finished, not while it is
    // iterating.
    ecb.Playback();
}

void TextDameSystem::Render(Engine::Renderer& renderer, int order) {
    if (_glyphs.Indices.empty()) return;
    std::shared_ptr<const Engine::Material> material;
    try {
        material = BattleMaterials::Get(PrefabController::GetMaterial(TypePrefab::TextDame));
    } catch (const std::out_of_range&) {
        return;
    }
    // Digits use their own value as kind, so the numbers 11 and 21 take two draws: three instances
    // of glyph 1 and one of glyph 2.
    for (int kind = 0; kind < GLYPH_KINDS; ++kind) {
        _kindMatrices.clear();
        _kindColors.clear();
        for (size_t i = 0; i < _glyphs.Indices.size(); ++i) {
            if (_glyphs.Indices[i] != kind) continue;
            _kindMatrices.push_back(_glyphs.Matrices[i]);
            _kindColors.push_back(_glyphs.Colors[i]);
        }
        if (_kindMatrices.empty()) continue;
        Engine::ReserveGrowing(_kindIndices, _kindMatrices.size());
        _kindIndices.assign(_kindMatrices.size(), float(kind));
        _properties.Clear();
        _properties.SetVectorArray("_ColorTint", _kindColors);
        _properties.SetFloatArray("_Index", _kindIndices);
        renderer.DrawQuadsInstanced(material, _kindMatrices, &_properties, order);
    }
}

}  // namespace Vantor::GamePlay
