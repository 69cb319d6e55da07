#pragma once
// BattleScreensTemplate: the battle scene's own screens built in code: the HUD with its pause button and the
// two warning banners, the pause panel and the end panel, each on a canvas of its own (the end panel above
// the level-up choice). Panels start hidden, banners inactive.
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/UIGamePlayController.h"
#include "game/gameplay/gameplay/UIPopupWarning.h"
#include "game/gameplay/pause/UIPauseController.h"

namespace Vantor::GamePlay {

class BattleScreensTemplate {
public:
    static constexpr int HUD_SORT_ORDER = 5;
    static constexpr int PAUSE_SORT_ORDER = 25;  // above the level-up choice
    static constexpr int END_SORT_ORDER = 40;

    struct Screens {
        UIGamePlayController* Hud = nullptr;
        UIPopupWarning* PopupBoss = nullptr;
        UIPopupWarning* PopupBigWave = nullptr;
        Pause::UIPauseController* Pause = nullptr;
        EndGame::UIEndGameController* EndGame = nullptr;
    };

    // Builds every screen at the root of `runtime`.
    static Screens Build(Engine::Runtime& runtime);
    // A banner with `title` under `parent`, inactive.
    static UIPopupWarning* BuildWarning(Engine::Node& parent, const char* name, const char* title, glm::vec4 color);
};

}  // namespace Vantor::GamePlay
