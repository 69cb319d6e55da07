#pragma once
// Sprite atlases of the battle's creatures: every monster kind, the bosses, the golem and the pet.
#include <string>
#include <vector>

#include "tools/artgen/Atlas.h"

namespace Tools::Art {

// One creature kind's atlas layout: the file stem and the frame counts per action.
struct MonsterKind {
    std::string Name;  // atlas "monsters_<Name>"
    int CellSize = 80;
    int Idle = 4, Walk = 6, Attack = 4, Dead = 4;
};

// The kinds drawn, in atlas order.
const std::vector<MonsterKind>& MonsterKinds();
// The atlas of one kind: cells idle_0.., walk_0.., attack_0.., dead_0.., all the same size, facing right.
Atlas BuildMonsterAtlas(const MonsterKind& kind);

}  // namespace Tools::Art
