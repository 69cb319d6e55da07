#pragma once
// A simple particle emitter: particles born at a rate, flying out at a speed in random directions,
// fading through a colour over their life. Switched on and off like a sprite renderer.
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

class Renderer;

// One live particle, in world units.
struct Particle {
    glm::vec2 Position;
    glm::vec2 Velocity;
    float Age;
    float Lifetime;
    Color Tint;
};

struct ParticleSettings {
    float Rate = 20.0f;     // particles per second
    float Lifetime = 1.0f;  // seconds each particle lives
    float Speed = 1.0f;     // world units per second
    float Size = 0.1f;      // world units
    Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float Duration = 1.0f;                           // seconds of emission per cycle
    bool Loop = true;                                // start a new cycle when the duration is over
    std::shared_ptr<const Engine::Texture> Texture;  // null: plain squares
    int Order = 0;
};

// Owns its particles in storage sized from the settings, so updating and drawing allocate nothing.
class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {}, std::uint32_t seed = 1);

    void SetSettings(const ParticleSettings& settings);
    const ParticleSettings& Settings() const { return _settings; }
    glm::vec2 Position{0.0f, 0.0f};

    // Off: nothing is drawn (the particles keep simulating), as with a switched-off sprite renderer.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool IsEnabled() const { return _enabled; }

    // Restarts emission from time 0; Stop ends emission and lets live particles die out.
    void Play();
    void Stop();
    bool IsEmitting() const { return _emitting; }

    // Ages particles, removes dead ones and emits new ones. Negative or zero steps do nothing.
    void Update(float dt);
    // Draws the live particles when enabled.
    void Draw(Renderer& renderer) const;

    std::span<const Particle> Particles() const { return {_particles.get(), _count}; }

private:
    void Emit();
    float Random01();

    ParticleSettings _settings;
    std::unique_ptr<Particle[]> _particles;
    std::size_t _capacity = 0;
    std::size_t _count = 0;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _enabled = true;
    bool _emitting = true;
    std::uint32_t _random;
};

}  // namespace Engine
