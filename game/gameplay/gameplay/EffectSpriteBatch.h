#pragma once
// EffectSpriteBatch: instanced drawing of battle effects (strikes, zones) by the sprite of the template each
// was made from: one instanced draw per template per frame, sized by the entity's scale (its width, the
// height following the sprite's proportions) about the sprite's pivot. The per-frame lists keep their room,
// so a steady frame allocates nothing. Main thread.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "ecs/Query.h"
#include "ecs/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::GamePlay {

class EffectSpriteBatch {
public:
    // Empties the lists for a new frame.
    void Begin();
    // One instance of the template's sprite placed by `t`; templates without a sprite draw nothing.
    void Add(TypePrefab visual, const Ecs::LocalTransform& t);
    // One instanced draw per template that had instances since Begin.
    void Draw(Engine::Renderer& renderer, int order);

    // A frame of the carriers of `visible` (Carrier, LocalTransform, RendererComponent) that are in view, each
    // by the template its `visual` field names.
    template <typename Carrier>
    void DrawEach(const Ecs::Query& visible, TypePrefab Carrier::*visual, Engine::Renderer& renderer, int order) {
        Begin();
        visible.ForEach<const Carrier, const Ecs::LocalTransform, const RendererComponent>(
            [&](const Carrier& carrier, const Ecs::LocalTransform& t, const RendererComponent& r) {
                if (r.InCamera) Add(carrier.*visual, t);
            });
        Draw(renderer, order);
    }

private:
    struct Kind {
        TypePrefab Visual = TypePrefab::None;
        std::shared_ptr<const Engine::Material> Material;  // null: the template has no sprite
        glm::vec4 Cell{0.0f, 0.0f, 1.0f, 1.0f};
        float Aspect = 1.0f;          // sprite height / width
        glm::vec2 Pivot{0.5f, 0.5f};  // 0..1 of the sprite
        std::vector<glm::mat4> Matrices;
        std::vector<glm::vec4> UVRects;
    };
    Kind& KindOf(TypePrefab visual);

    std::vector<Kind> _kinds;
    Engine::PropertyBlock _properties;
};

}  // namespace Vantor::GamePlay
