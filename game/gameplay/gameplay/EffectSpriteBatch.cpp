/*
 * A frame runs as Begin, one Add per instance, then Draw. Add finds the template's entry through
 * KindOf and appends a matrix and a texture rectangle at the same index of two lists, which Draw
 * hands over together. Entries outlive the frame, so template and material are looked up once per
 * visual, even when the lookup fails.
 */
#include "game/gameplay/gameplay/EffectSpriteBatch.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "game/gameplay/gameplay/BattleMaterials.h"
#include "game/gameplay/gameplay/PrefabController.h"

namespace Vantor::GamePlay {

void EffectSpriteBatch::Begin() {
    for (Kind& kind : _kinds) {
        kind.Matrices.clear();
        kind.UVRects.clear();
    }
}

EffectSpriteBatch::Kind& EffectSpriteBatch::KindOf(TypePrefab visual) {
    for (Kind& kind : _kinds)
        if (kind.Visual == visual) return kind;
    // The reference holds only until another entry is added, since the vector may then move; Add
    // is done with it before that.
    Kind& kind = _kinds.emplace_back();
    kind.Visual = visual;
    try {
        const TemplateData& data = PrefabController::GetPrefab(visual);
        // Keeps the divisions below from dividing by zero; such a sprite leaves Material null and
        // is skipped by Add.
        if (data.Sprite && data.Sprite->Width > 0 && data.Sprite->Height > 0) {
            kind.Material = BattleMaterials::Get(data.Sprite->Atlas);
            kind.Cell = BattleMaterials::CellRect(data.Sprite->Atlas, data.Sprite->Cell);
            kind.Aspect = data.Sprite->Height / data.Sprite->Width;
            kind.Pivot = {data.Sprite->PivotX / data.Sprite->Width, data.Sprite->PivotY / data.Sprite->Height};
        }
    } catch (const std::out_of_range&) {
        // No such template: nothing to draw for it.
    }
    return kind;
}

void EffectSpriteBatch::Add(TypePrefab visual, const Ecs::LocalTransform& t) {
    if (visual == TypePrefab::None) return;
    Kind& kind = KindOf(visual);
    if (!kind.Material) return;
    // With Scale 3 and Aspect 2 the quad is 3 wide and 6 high. A pivot of (0.5, 0) then gives an
    // offset of (0, 3), which puts the lower edge on the position.
    const glm::vec2 size{t.Scale, t.Scale * kind.Aspect};
    // The unit quad is centred; the sprite's pivot sits on the entity's position.
    const glm::vec2 offset = (glm::vec2(0.5f) - kind.Pivot) * size;
    // The scale here is 1 because the offset is already in final size. A vertex is scaled,
    // shifted, then rotated, so the sprite turns about its pivot.
    glm::mat4 m = Ecs::Math::TRS(t.Position, t.Rotation, 1.0f);
    m = glm::translate(m, glm::vec3(offset, 0.0f));
    m = glm::scale(m, glm::vec3(size, 1.0f));
    kind.Matrices.push_back(m);
    kind.UVRects.push_back(kind.Cell);
}

void EffectSpriteBatch::Draw(Engine::Renderer& renderer, int order) {
    for (const Kind& kind : _kinds) {
        if (kind.Matrices.empty() || !kind.Material) continue;
        _properties.Clear();
        _properties.SetVectorArray("_UVRect", kind.UVRects);
        renderer.DrawQuadsInstanced(kind.Material, kind.Matrices, &_properties, order);
    }
}

}  // namespace Vantor::GamePlay
