#pragma once
// A pooled effect object: the effect manager adds one to every object it makes from an effect template.
// Holds the effect's particles when the template gave it some; they follow the node's world position.
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleEmitter.h"

namespace Core::Vfx {

class VfxObject : public Engine::Behaviour {
public:
    // Null when the effect has no particles.
    std::unique_ptr<Engine::ParticleEmitter> Particles;

    // Starts the particles from the beginning, when there are any.
    void Play();
    // Counts the showings, so a pending switch-off of an earlier showing leaves a later one alone.
    uint64_t Showing() const { return _showing; }
    void BeginShowing() { ++_showing; }

protected:
    void Update() override;

private:
    uint64_t _showing = 0;
};

}  // namespace Core::Vfx
