/*
 * Simulates particles in an array whose first _count entries are alive, in no stable order.
 * SetSettings sizes the array; Update ages, moves and removes particles before it emits new ones,
 * and Draw submits them. Play restarts the emission clock but keeps living particles, and after
 * Stop the remaining ones live out their time as long as Update is called.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace Engine {

namespace {
constexpr std::size_t MAX_PARTICLES = 100000;
}

// A zero seed is replaced because the xorshift in Random01 would stay at zero forever.
ParticleEmitter::ParticleEmitter(ParticleSettings settings, std::uint32_t seed) : _random(seed ? seed : 1) {
    SetSettings(settings);
}

void ParticleEmitter::SetSettings(const ParticleSettings& settings) {
    _settings = settings;
    _settings.Rate = std::max(0.0f, _settings.Rate);
    _settings.Lifetime = std::max(0.0f, _settings.Lifetime);
    // Room for steady emission plus one: Rate 10 and Lifetime 0.55 give ceil(5.5) + 1 = 7.
    double wanted = std::ceil(double(_settings.Rate) * _settings.Lifetime) + 1.0;
    std::size_t capacity = std::size_t(std::min(wanted, double(MAX_PARTICLES)));
    if (capacity != _capacity) {
        auto storage = std::make_unique<Particle[]>(capacity);
        _count = std::min(_count, capacity);
        std::copy(_particles.get(), _particles.get() + _count, storage.get());
        _particles = std::move(storage);
        _capacity = capacity;
    }
}

void ParticleEmitter::Play() {
    _time = 0.0f;
    _emitDebt = 0.0f;
    _emitting = true;
}

void ParticleEmitter::Stop() {
    _emitting = false;
}

float ParticleEmitter::Random01() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The upper 24 bits fit a float exactly, so the result stays below 1.
    return float(_random >> 8) / float(1u << 24);
}

void ParticleEmitter::Emit() {
    if (_count >= _capacity) return;
    float angle = Random01() * 6.2831853f;
    Particle& p = _particles[_count++];
    p.Position = Position;
    p.Velocity = glm::vec2(std::cos(angle), std::sin(angle)) * _settings.Speed;
    p.Age = 0.0f;
    p.Lifetime = _settings.Lifetime;
    p.Tint = _settings.StartColor;
}

void ParticleEmitter::Update(float dt) {
    if (!(dt > 0.0f)) return;
    // Age and move; remove the dead by swapping the last one in.
    for (std::size_t i = 0; i < _count;) {
        Particle& p = _particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            // The particle swapped in has not been aged yet, so i stays put and handles it next.
            p = _particles[--_count];
            continue;
        }
        p.Position += p.Velocity * dt;
        float t = p.Lifetime > 0.0f ? p.Age / p.Lifetime : 1.0f;
        p.Tint = _settings.StartColor + (_settings.EndColor - _settings.StartColor) * t;
        ++i;
    }
    if (!_emitting) return;
    float step = dt;
    if (_settings.Duration > 0.0f && !_settings.Loop)
        step = std::min(dt, std::max(0.0f, _settings.Duration - _time));
    _time += dt;
    // The fraction carries over between updates: Rate 10 and step 0.25 add 2.5, which emits two
    // and leaves 0.5.
    _emitDebt += step * _settings.Rate;
    while (_emitDebt >= 1.0f) {
        Emit();
        _emitDebt -= 1.0f;
    }
    if (_settings.Duration > 0.0f && _time >= _settings.Duration) {
        if (_settings.Loop) {
            // Keeps the overshoot, so a 2-second loop that reaches 2.1 continues at 0.1.
            _time = std::fmod(_time, _settings.Duration);
        } else {
            _emitting = false;
        }
    }
}

void ParticleEmitter::Draw(Renderer& renderer) const {
    if (!_enabled || _count == 0) return;
    renderer.DrawParticles(Particles(), _settings.Size, _settings.Texture, _settings.Order);
}

}  // namespace Engine
