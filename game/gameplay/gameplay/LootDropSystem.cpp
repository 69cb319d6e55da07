/*
 * Creates coins for a kill, then moves, pays and draws them. SpawnCoins records coin entities in
 * the caller's buffer; each update sorts the coins by kind into two matrix lists, pulls near ones
 * to the hero and pays those that touch it into the match controller. Render reads the lists left
 * by the last update, so it has to run after it.
 */
#include "game/gameplay/gameplay/LootDropSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ecs/Transform.h"
#include "engine/core/Random.h"
#include "game/core/sound/SoundMN.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/TypeSound.h"
#include "game/gameplay/gameplay/BattleMaterials.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabController.h"

namespace Vantor::GamePlay {

namespace {

// Any kind other than gold takes the experience template.
TypePrefab PrefabOf(CoinType type) {
    return type == CoinType::Gold ? TypePrefab::Gold : TypePrefab::Exp;
}

}  // namespace

Ecs::float3 LootDropSystem::GetRandomPositionLootDrop(const Ecs::float3& position) {
    // A uniform point of the unit disc: a uniform angle and the square root of a uniform radius.
    const float angle = Engine::Random::Value() * 6.2831853f;
    // The square root keeps the points even over the area. A value of 0.25 gives 0.5, so a quarter
    // of the coins land within half the radius, which is a quarter of the disc. That coin lies 0.5
    // * 0.2 = 0.1 from the kill.
    const float radius = std::sqrt(Engine::Random::Value());
    return {position.x + DROP_RADIUS * radius * std::cos(angle),
            position.y + DROP_RADIUS * radius * std::sin(angle), position.z};
}

void LootDropSystem::SpawnCoins(Ecs::EntityCommandBuffer& ecb, CoinType type, int totalAmount,
                                const Ecs::float3& position, int quantity) {
    // This also guards the division by quantity below.
    if (quantity < 1) return;
    PrefabComponent empty;
    if (!PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty)) return;
    float scale = 1.0f;
    try {
        scale = PrefabController::GetPrefab(PrefabOf(type)).Scale;
    } catch (const std::out_of_range&) {
        // No coin template: the coin keeps unit size.
    }
    // Integer division: 10 over 3 coins gives 3 each, 9 in total, and 2 over 3 coins gives coins
    // worth 0.
    const int amount = totalAmount / quantity;
    for (int i = 0; i < quantity; ++i) {
        const Ecs::Entity coin = ecb.Instantiate(empty.Prefab);
        ecb.AddComponent(coin, CoinComponent{type, amount});
        ecb.AddComponent(
            coin, Ecs::LocalTransform{GetRandomPositionLootDrop(position), Ecs::Math::Identity(), scale});
    }
}

void LootDropSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _heroes = World().Query().All<PlayerTagComponent, Ecs::LocalTransform>().Build();
    _coins = World().Query().All<CoinComponent, Ecs::LocalTransform>().Build();
}

void LootDropSystem::OnUpdate() {
    // Cleared before the hero check, so without a hero Render finds empty lists and draws no coins
    // from an earlier frame.
    _gold.clear();
    _exp.clear();
    bool hasHero = false;
    Ecs::float3 hero(0.0f);
    _heroes.ForEach<const Ecs::LocalTransform>([&](const Ecs::LocalTransform& t) {
        // With several matching entities the first one visited is the hero that coins fly to.
        if (hasHero) return;
        hasHero = true;
        hero = t.Position;
    });
    if (!hasHero) return;

    const float dt = World().Time().DeltaTime;
    const float collect = GamePlayController::DistanceCollectLoot();
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _coins.ForEach<const CoinComponent, Ecs::LocalTransform>(
        [&](Ecs::Entity e, const CoinComponent& coin, Ecs::LocalTransform& t) {
            (coin.Type == CoinType::Gold ? _gold : _exp)
                .push_back(Ecs::Math::TRS(t.Position, Ecs::Math::Identity(), t.Scale));
            // The matrix above was stored before this step, so a coin is drawn where it stood at
            // the start of the update, and a coin paid now is still in this frame's list.
            const Ecs::float3 toHero = hero - t.Position;
            const float d = std::sqrt(toHero.x * toHero.x + toHero.y * toHero.y + toHero.z * toHero.z);
            // Tested before the flight step and regardless of the collect distance. A coin that
            // lands on the hero in this update is paid in the next one.
            if (d < COLLECT_RADIUS) {
                if (coin.Type == CoinType::Gold) {
                    GamePlayController::AdjustGold(coin.Amount);
                    Core::Sound::SoundMN::PlaySound(TypeSound::GoldCollect);
                } else {
                    GamePlayController::AdjustExp(coin.Amount);
                    Core::Sound::SoundMN::PlaySound(TypeSound::ExpCollect);
                }
                ecb.DestroyEntity(e);
            } else if (d < collect) {
                // Never past the hero: a long frame lands the coin on it instead of overshooting.
                const float step = std::min(FLY_SPEED * dt, d);
                t.Position += toHero * (step / d);
            }
        });
    // The paid coins are removed here, after the loop, so the query is not changed while it is
    // walked.
    ecb.Playback();
}

void LootDropSystem::RenderKind(Engine::Renderer& renderer, CoinType type,
                                const std::vector<glm::mat4>& matrices, int order) {
    if (matrices.empty()) return;
    const TypePrefab key = PrefabOf(type);
    std::shared_ptr<const Engine::Material> material;
    glm::vec4 cell(0.0f, 0.0f, 1.0f, 1.0f);
    try {
        const auto& data = PrefabController::GetPrefab(key);
        material = BattleMaterials::Get(data.Material);
        if (data.Sprite) cell = BattleMaterials::CellRect(data.Sprite->Atlas, data.Sprite->Cell);
    } catch (const std::out_of_range&) {
        // A kind without a template is skipped; the other kind is still drawn.
        return;
    }
    if (!material) return;
    // One rectangle per instance, although all coins of a kind share the same cell, so its length
    // has to match the matrices.
    _uvRects.assign(matrices.size(), cell);
    // The block is shared by both kinds, so the values of the previous draw are dropped first.
    _properties.Clear();
    _properties.SetVectorArray("_UVRect", _uvRects);
    renderer.DrawQuadsInstanced(material, matrices, &_properties, order);
}

void LootDropSystem::Render(Engine::Renderer& renderer, int order) {
    RenderKind(renderer, CoinType::Gold, _gold, order);
    RenderKind(renderer, CoinType::Exp, _exp, order);
}

}  // namespace Vantor::GamePlay
