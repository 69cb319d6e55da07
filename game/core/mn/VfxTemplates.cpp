/*
 * Registers the built-in effect templates from a local table of names and particle settings. Each
 * template's build function adds a VfxObject and gives it an emitter of its own.
 */
#include "game/core/mn/VfxTemplates.h"

#include <memory>

#include "engine/core/Node.h"
#include "game/core/mn/VfxObject.h"
#include "game/core/ui/PanelTemplates.h"

namespace Core::Vfx {

namespace {

struct Burst {
    const char* Name;
    Engine::ParticleSettings Settings;
};

// Fills the values that differ per effect; all bursts share a 0.3 duration and do not loop.
Engine::ParticleSettings Settings(float rate, float lifetime, float speed, float size, Engine::Color start,
                                  Engine::Color end) {
    Engine::ParticleSettings s;
    s.Rate = rate;
    s.Lifetime = lifetime;
    s.Speed = speed;
    s.Size = size;
    s.StartColor = start;
    s.EndColor = end;
    s.Duration = 0.3f;
    s.Loop = false;
    return s;
}

}  // namespace

void RegisterVfxTemplates() {
    const Burst bursts[] = {
        {"VfxProjectileBazooka", Settings(60, 0.4f, 0.6f, 0.12f, {1.0f, 0.6f, 0.2f, 1}, {0.4f, 0.4f, 0.4f, 0})},
        {"VfxProjectileArrow", Settings(40, 0.3f, 0.3f, 0.06f, {0.9f, 0.9f, 0.8f, 1}, {0.9f, 0.9f, 0.8f, 0})},
        {"VfxBoomExplosion", Settings(200, 0.6f, 2.5f, 0.18f, {1.0f, 0.8f, 0.3f, 1}, {0.8f, 0.2f, 0.1f, 0})},
        {"VfxCleanStar", Settings(80, 0.8f, 1.2f, 0.1f, {1.0f, 1.0f, 0.6f, 1}, {1.0f, 1.0f, 1.0f, 0})},
    };
    for (const Burst& burst : bursts) {
        // Skipping known names lets a custom template registered earlier win, and makes a repeated
        // call harmless.
        if (Core::UI::PanelTemplates::Find(burst.Name)) continue;
        Core::UI::PanelTemplates::Register(
            burst.Name, {burst.Name, [settings = burst.Settings](Engine::Node& node) {
                             // The settings are captured by value because the burst table is gone
                             // by the time a pool builds an object.
                             node.AddBehaviour<VfxObject>()->Particles =
                                 std::make_unique<Engine::ParticleEmitter>(settings);
                         }});
    }
}

}  // namespace Core::Vfx
