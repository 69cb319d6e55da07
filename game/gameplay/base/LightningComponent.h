#pragma once
// LightningComponent: a lightning strike: it hits every live creature of the side TypeTarget within Radius
// (world units, measured in three dimensions) once, in the first battle update after it is made, then lives
// Duration seconds as a visual.
#include "game/gameplay/base/TypeCreature.h"
#include "game/gameplay/base/TypePrefab.h"

namespace Vantor::GamePlay {

struct LightningComponent {
    float Radius = 0.0f;
    TypeCreature TypeTarget = TypeCreature::None;
    float Duration = 0.0f;
    TypePrefab TypeLighting = TypePrefab::None;  // the template it was made from: its look
};

}  // namespace Vantor::GamePlay
