#pragma once
// BattleView: draws the battle field through the battle camera: the damage zones, the coins, the creatures
// (instanced by their animation system), the lightning strikes, the pickups in view, every projectile as an
// arrow, the damage numbers, and the hero as a body sprite when it has no layered character (which draws
// itself after the field).
#include <map>
#include <optional>

#include "ecs/Query.h"
#include "engine/app/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/gameplay/BattleCamera.h"

namespace Vantor::GamePlay {

class BattleView : public Engine::Behaviour {
public:
    void SetCamera(Engine::Ref<BattleCamera> camera) { _camera = camera; }

    // Draws the live view every frame of `app`; install it before the UI, so screens draw on top.
    static void Install(Engine::App& app);

protected:
    void Awake() override;

private:
    void Draw();

    static inline Engine::Ref<BattleView> _live;
    Engine::Ref<BattleCamera> _camera;
    const Engine::Sprite& PickupSprite(int index);

    Ecs::Query _projectiles, _heroes, _pickups;
    std::optional<Engine::Atlas> _effects, _hero;
    Engine::Sprite _arrow, _heroRight, _heroLeft;
    std::map<int, Engine::Sprite> _pickupSprites;  // by pickup table position
};

}  // namespace Vantor::GamePlay
