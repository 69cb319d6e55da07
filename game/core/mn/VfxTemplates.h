#pragma once
// The effect templates data/vfx.json names, one particle burst per effect kind ("VfxBoomExplosion", ...).
// Registered by the effect manager when it is created; a name registered before is left as it is.
namespace Core::Vfx {

void RegisterVfxTemplates();

}  // namespace Core::Vfx
