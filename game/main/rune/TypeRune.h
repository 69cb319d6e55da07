#pragma once
// TypeRune: which payload a rune definition carries: stat properties or skill levels.
namespace Vantor::Rune {

enum class TypeRune {
    Property = 0,
    Skill = 1,
};

}  // namespace Vantor::Rune
