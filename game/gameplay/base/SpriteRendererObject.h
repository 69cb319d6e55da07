#pragma once
// SpriteRendererObject: the sprite renderer that follows a battle entity as its companion object (projectiles,
// strikes, pickups, zones); it shows only while Enabled, which the visibility culling switches.
#include "engine/render/Sprite.h"

namespace Vantor::GamePlay {

class SpriteRendererObject {
public:
    Engine::Sprite Sprite;
    Engine::SpriteDraw Draw;
    bool Enabled = true;
};

}  // namespace Vantor::GamePlay
