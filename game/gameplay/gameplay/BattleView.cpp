/*
 * Awake builds the queries, cuts the fixed sprites out of two atlases and publishes the view in
 * _live, where the frame hook from Install finds it and calls Draw. Draw sets the camera before
 * anything else, then submits the pickups and projectiles, lets the battle systems render their
 * own instances, and ends with the hero. Layering comes from the order numbers, 0 for zones and
 * coins up to 4 for damage numbers, not from the sequence of the calls.
 */
#include "game/gameplay/gameplay/BattleView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ecs/Transform.h"
#include "engine/app/App.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Node.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/AoeZoneSystem.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/LightningSystem.h"
#include "game/gameplay/gameplay/LootDropSystem.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/TextDameSystem.h"
#include "game/gameplay/monster/AnimationSystem.h"
#include "game/gameplay/monster/MonsterAtlas.h"
#include "game/gameplay/pickup/PickupComponent.h"
#include "game/gameplay/pickup/PickupController.h"
#include "game/gameplay/player/HeroView.h"
#include "game/gameplay/projectile/ProjectileComponent.h"

namespace Vantor::GamePlay {

namespace {

constexpr float PIXELS_PER_UNIT = 100.0f;

}  // namespace

// Both atlases are optional: when one does not load, its sprites keep their default value and
// drawing goes on with those.
void BattleView::Awake() {
    Ecs::World& world = Engine::DefaultWorld::Get();
    _projectiles = world.Query().All<Ecs::LocalTransform, Projectile::ProjectileComponent>().Build();
    _heroes = world.Query().All<Ecs::LocalTransform, PlayerTagComponent>().Build();
    _pickups = world.Query().All<Ecs::LocalTransform, Pickup::PickupComponent, RendererComponent>().Build();
    _effects = Engine::Atlas::Load(Monster::MonsterAtlas::ManifestPath("effects").string());
    _hero = Engine::Atlas::Load(Monster::MonsterAtlas::ManifestPath("hero").string());
    if (_effects) _arrow = _effects->MakeSprite("arrow_hero", PIXELS_PER_UNIT);
    if (_hero) {
        _heroRight = _hero->MakeSprite("body_0_right", PIXELS_PER_UNIT);
        _heroLeft = _hero->MakeSprite("body_0_left", PIXELS_PER_UNIT);
    }
    // Set last, once queries and sprites are ready. A view that wakes later takes the place of the
    // earlier one.
    _live = this;
}

void BattleView::Install(Engine::App& app) {
    // The hook captures no view and looks _live up each frame, so it can be installed before a
    // battle exists and does nothing between battles.
    app.AddFrameHook(Engine::FramePhase::Render, [] {
        if (_live.IsAlive()) _live->Draw();
    });
}

// Looks a pickup's sprite up once per index and keeps the result, including the default sprite of
// a failed lookup, so an unknown index throws and is caught only the first time. The returned
// reference stays valid while others are added, because std::map does not move its entries.
const Engine::Sprite& BattleView::PickupSprite(int index) {
    auto it = _pickupSprites.find(index);
    if (it != _pickupSprites.end()) return it->second;
    Engine::Sprite sprite;
    try {
        const auto& data = PrefabController::GetPrefab(Pickup::PickupController::GetPickupData(index).TypePrefab);
        // Only cells of the "effects" atlas can be cut here; a template that names another atlas
        // keeps the default sprite.
        if (data.Sprite && _effects && data.Sprite->Atlas == "effects")
            sprite = _effects->MakeSprite(data.Sprite->Cell, PIXELS_PER_UNIT);
    } catch (const std::out_of_range&) {
        // An unknown pickup or template shows as a plain square.
    }
    return _pickupSprites.emplace(index, sprite).first->second;
}

void BattleView::Draw() {
    auto* app = Engine::App::Current();
    // Without a running app or a live battle camera the whole field is skipped for this frame.
    if (!app || !_camera.IsAlive()) return;
    Engine::Renderer& renderer = app->GetRenderer();
    renderer.SetCamera(_camera->Camera);
    _pickups.ForEach<const Ecs::LocalTransform, const Pickup::PickupComponent, const RendererComponent>(
        [&](const Ecs::LocalTransform& t, const Pickup::PickupComponent& pickup, const RendererComponent& r) {
            if (!r.InCamera) return;
            Engine::SpriteDraw draw;
            draw.Position = {t.Position.x, t.Position.y};
            draw.Scale = glm::vec2(t.Scale);
            draw.Order = 1;
            renderer.DrawSprite(PickupSprite(pickup.Index), draw);
        });
    // For a turn about z the quaternion holds the sine and cosine of half the angle in z and w,
    // hence the doubled atan2. An unturned entity gives 0, so its arrow gets just the quarter
    // turn.
    _projectiles.ForEach<const Ecs::LocalTransform>([&](const Ecs::LocalTransform& t) {
        Engine::SpriteDraw draw;
        draw.Position = {t.Position.x, t.Position.y};
        // The arrow art points along +x; the entity's turn is measured from +y.
        draw.Rotation = 2.0f * std::atan2(t.Rotation.z, t.Rotation.w) + 1.5707964f;
        // Small projectiles are drawn at no less than half size: a scale of 0.2 becomes 0.5, a
        // scale of 2 stays 2.
        draw.Scale = glm::vec2(std::max(t.Scale, 0.5f));
        draw.Order = 3;
        renderer.DrawSprite(_arrow, draw);
    });
    // Coins lie under the creatures; damage numbers float above everything.
    if (auto* group = Engine::DefaultWorld::Get().Simulation().GetSystem<GamePlaySystemGroup>()) {
        // Each system is looked up and tested on its own, so one that is absent from the group
        // leaves the others drawing.
        if (auto* zones = group->GetSystem<AoeZoneSystem>()) zones->Render(renderer, 0);
        if (auto* loot = group->GetSystem<LootDropSystem>()) loot->Render(renderer, 0);
        if (auto* creatures = group->GetSystem<Monster::AnimationSystem>()) creatures->Render(renderer, 1);
        if (auto* strikes = group->GetSystem<LightningSystem>()) strikes->Render(renderer, 3);
        if (auto* numbers = group->GetSystem<TextDameSystem>()) numbers->Render(renderer, 4);
    }
    _heroes.ForEach<const Ecs::LocalTransform>([&](const Ecs::LocalTransform& t) {
        auto* view = GetNode().GetRuntime().Find("Hero");
        auto* hero = view ? view->GetBehaviour<Player::HeroView>() : nullptr;
        // Leaves only this callback, not Draw.
        if (hero && hero->Rig()) return;  // the layered character draws itself
        Engine::SpriteDraw draw;
        draw.Position = {t.Position.x, t.Position.y};
        draw.Order = 2;
        // A quarter turn lays the body sprite on its side.
        if (hero && hero->CurrentPose() == Player::HeroView::Pose::Dead) draw.Rotation = 1.5707964f;
        // Without a HeroView there is no facing to ask for, and the right-hand sprite is used.
        renderer.DrawSprite(!hero || hero->IsFacingRight() ? _heroRight : _heroLeft, draw);
    });
}

}  // namespace Vantor::GamePlay
