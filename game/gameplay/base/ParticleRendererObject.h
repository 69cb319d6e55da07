#pragma once
// ParticleRendererObject: the particle renderer that follows a battle entity as its companion object (auras,
// effect visuals); it shows only while Enabled, which the visibility culling switches.
#include <memory>

#include "engine/render/ParticleEmitter.h"

namespace Vantor::GamePlay {

class ParticleRendererObject {
public:
    std::shared_ptr<Engine::ParticleEmitter> Emitter;
    bool Enabled = true;
};

}  // namespace Vantor::GamePlay
