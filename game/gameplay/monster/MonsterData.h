#pragma once
// MonsterData: one kind of creature of the monster table: its level-0 stats and growth per level, its sprite
// animation layout in its atlas, the skills it spawns with and the look of its arrows.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/base/ActionState.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/StatusInfo.h"
#include "game/gameplay/monster/MonsterRole.h"
#include "game/gameplay/monster/UVRect.h"

namespace Vantor::Monster {

// Frames one animation state may have; more is refused before anything is sized by it.
constexpr int MAX_STATE_FRAMES = 256;

// A skill a creature spawns with: the skill's type value and its 0-based level.
struct MonsterSkill {
    int TypeSkill = 0;
    int Level = 0;
    bool operator==(const MonsterSkill&) const = default;
};
VANTOR_JSON(MonsterSkill, TypeSkill, Level)

struct MonsterData {
    std::string Id;  // the key maps and the golem entry use to name this kind
    std::string Name;
    MonsterRole Role = MonsterRole::Tank;
    bool IsBoss = false;
    GamePlay::StatusInfo Status;                            // level 0; also the creature's BaseStatus
    GamePlay::StatusInfo StatusPercentIncreaseEachLevel;    // per stat, fraction of Status added per level
    float AnimationFrameDuration = 0.0f;                    // seconds per frame, all states
    std::map<GamePlay::ActionState, int> AnimationIndexes;  // first frame of each state in AnimationUVRects
    std::map<GamePlay::ActionState, int> AnimationCounts;   // frames of each state
    // Atlas cells of every frame. Filled from the atlas manifest of AnimationTexture2D when the table loads;
    // rectangles written in the data are kept when the atlas has not been generated.
    std::vector<UVRect> AnimationUVRects;
    std::map<GamePlay::ActionState, bool> AnimationLoops;
    float AnimationScale = 0.0f;
    std::string AnimationTexture2D;    // atlas name, e.g. "monsters_slime"
    std::vector<MonsterSkill> Skills;  // in grant order
    std::string SpriteArrow;
    float SizeArrow = 0.0f;

    // Status + (Status * StatusPercentIncreaseEachLevel) * level.
    GamePlay::StatusInfo GetStatusInfo(int level) const;
    // Base = Status; current = max = GetStatusInfo(level); not rooted.
    GamePlay::StatusComponent GetStatusComponent(int level) const;
    // Position in AnimationUVRects of frame `currentFrame` of `state`. Throws std::out_of_range for a state
    // without frames.
    int GetIndex(GamePlay::ActionState state, int currentFrame) const;
    // Cell of that frame. Throws std::out_of_range past the list.
    UVRect GetUVRect(GamePlay::ActionState state, int currentFrame) const;
    // Seconds of one pass of a state's animation.
    float GetDurationAnimation(GamePlay::ActionState state) const;
};
VANTOR_JSON(MonsterData, Id, Name, Role, IsBoss, Status, StatusPercentIncreaseEachLevel,
            AnimationFrameDuration, AnimationIndexes, AnimationCounts, AnimationUVRects, AnimationLoops,
            AnimationScale, AnimationTexture2D, Skills, SpriteArrow, SizeArrow)

// Fills AnimationUVRects from the entry's atlas manifest (see MonsterAtlas). `field` prefixes messages.
void ResolveAtlas(MonsterData& data, const std::string& field, Engine::ValidationReport& report);
// Reports bad values of one entry under `field` ("MonstersData[2]").
void ValidateEntry(const MonsterData& data, const std::string& field, Engine::ValidationReport& report);

}  // namespace Vantor::Monster
