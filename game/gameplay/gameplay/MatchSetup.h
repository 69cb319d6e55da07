#pragma once
// MatchSetup: the objects of the battle scene and their settings, built from the battle's data tables: the
// screens (HUD and warning banners, pause and end panels), the managers (template registry, monster and
// pickup managers, skills), the level-up choice, one authoring object per entity template, the hero, and
// last the match controller, which starts the match on its first frame.
#include "engine/core/Runtime.h"
#include "game/gameplay/gameplay/BattleData.h"

namespace Vantor::GamePlay {

class MatchSetup {
public:
    // Builds the scene's objects at the root of `runtime`. Returns the match controller's node.
    static Engine::Node* Build(Engine::Runtime& runtime, const BattleData& data);
};

}  // namespace Vantor::GamePlay
