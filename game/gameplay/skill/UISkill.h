#pragma once
// UISkill: a skill's icon with its level pips (one toggle per level, level 0 first), used by the level-up
// choice, the pause screen and the rune detail. Set the fields in the scene's builder.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Vantor::Skill {

class UISkill : public Engine::Behaviour {
public:
    static constexpr const char* ICON_ATLAS = "icons";  // the atlas skill icons are cells of

    Engine::Ref<Engine::Image> ImgIcon;
    std::vector<Engine::Ref<Engine::Toggle>> TglLevels;

    // Pip i is on exactly when level >= i.
    void SetCurrentLevel(int level);
    // Pip i is shown exactly when level >= i.
    void SetMaxLevel(int level);
    // `icon` is a cell of the icons atlas.
    void SetIcon(std::string_view icon);
};

}  // namespace Vantor::Skill
