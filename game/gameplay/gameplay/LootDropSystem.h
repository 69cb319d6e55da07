#pragma once
// LootDropSystem: the gold and experience coins a kill leaves. It creates them round the kill, keeps each
// frame's coin instances for Render (one instanced draw per coin kind), flies coins inside the loot collect
// distance to the hero and pays them out when they reach it. Nothing happens while there is no hero.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/base/CoinComponent.h"

namespace Vantor::GamePlay {

class LootDropSystem : public Ecs::System {
public:
    static constexpr float DROP_RADIUS = 0.2f;     // coins land this far round the kill at most
    static constexpr float COLLECT_RADIUS = 0.1f;  // a coin this close to the hero pays
    static constexpr float FLY_SPEED = 3.0f;       // units per second toward the hero

    // `quantity` coins of `type`, each paying totalAmount / quantity (the remainder is not paid), each at
    // a random point within DROP_RADIUS of `position` in x and y. Nothing without the Empty template or
    // with a quantity below 1.
    static void SpawnCoins(Ecs::EntityCommandBuffer& ecb, CoinType type, int totalAmount,
                           const Ecs::float3& position, int quantity);
    // `position` plus DROP_RADIUS times a random point of the unit disc, in x and y.
    static Ecs::float3 GetRandomPositionLootDrop(const Ecs::float3& position);

    // Drawing matrices of the last update's coins, by kind.
    const std::vector<glm::mat4>& GoldMatrices() const { return _gold; }
    const std::vector<glm::mat4>& ExpMatrices() const { return _exp; }
    // Draws the last update's coins: one instanced draw per kind present, gold first.
    void Render(Engine::Renderer& renderer, int order);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void RenderKind(Engine::Renderer& renderer, CoinType type, const std::vector<glm::mat4>& matrices,
                    int order);

    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _heroes, _coins;
    std::vector<glm::mat4> _gold, _exp;
    std::vector<glm::vec4> _uvRects;
    Engine::PropertyBlock _properties;
};

}  // namespace Vantor::GamePlay
