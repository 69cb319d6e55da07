#pragma once
// The battle's tag components (no fields): the side of a creature, and the mark of the creatures that
// movement walks toward their targets.
namespace Vantor::GamePlay {

// Monsters and split clones; each one counts in the match's live monster count.
struct MonsterTagComponent {};
// Bosses; they carry the monster tag too.
struct BossTagComponent {};
// Pets and the golem.
struct PetTagComponent {};
// The hero's entity.
struct PlayerTagComponent {};
// Walked toward its target every frame by the movement system.
struct MoveToTargetComponent {};

}  // namespace Vantor::GamePlay
