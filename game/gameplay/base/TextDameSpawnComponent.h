#pragma once
// TextDameSpawnComponent: a floating damage number: the hit it shows, where the hit landed and the
// seconds of life it has left (1 at spawn).
#include <type_traits>

#include "ecs/Math.h"
#include "game/gameplay/monster/DameInfo.h"

namespace Vantor::GamePlay {

struct TextDameSpawnComponent {
    Monster::DameInfo DameInfo;
    Ecs::float3 Position{0.0f};
    float Timer = 1.0f;
};

static_assert(std::is_trivially_copyable_v<TextDameSpawnComponent>);

}  // namespace Vantor::GamePlay
