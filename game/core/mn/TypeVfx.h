#pragma once
// The kinds of pooled effect the effect manager shows.
namespace Core::Vfx {

enum class TypeVfx {
    ProjectileBazooka = 0,
    ProjectileArrow = 1,
    BoomExplosion = 2,
    CleanStar = 3,
};

}  // namespace Core::Vfx
