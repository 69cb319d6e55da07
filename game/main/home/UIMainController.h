#pragma once
// UIMainController: the hub's home tab: the current map's name and icon with its boss walking to and fro,
// Play (spends the map's energy and starts a match on it), map selection, the daily reward and the two mission
// lists; on a new player's first visits it shows the first tutorial steps. Made on demand by the tab bar.
#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/main/home/BossPreview.h"

namespace Vantor::Main {

class UIMainController : public Core::ResourcePanel::UIResourcePanelController<UIMainController> {
public:
    static constexpr const char* SCENE_GAMEPLAY = "GamePlay";
    static constexpr float BOSS_WALK_SECONDS = 3.0f;
    static constexpr float BOSS_REST_SECONDS = 0.5f;
    static constexpr float DEFAULT_ANIMATION_SECONDS = 1.0f;

    // Scene settings (any widget may be left empty).
    Engine::Ref<Engine::Button> _btnPlay;
    std::shared_ptr<const Map::MapDataSO> _mapDataSo;
    Engine::Ref<Engine::Text> _txtCurrentMapName;
    Engine::Ref<Engine::Image> _imgCurrentMapIcon;
    Engine::Ref<Engine::Button> _btnOpenMap;
    Engine::Ref<BossPreview> _skeletonGraphicBoss;
    Engine::Ref<Engine::Node> _startBossWalk;
    Engine::Ref<Engine::Node> _endBossWalk;
    Engine::Ref<Engine::Button> _btnDailyReward;
    Engine::Ref<Engine::Button> _btnMissionDaily;
    Engine::Ref<Engine::Button> _btnMissionAchievement;

    // The chosen map (its index clamped into the table, logged when it was not); null without maps.
    const Map::MapData* CurrentMap() const;
    // Spends the map's energy and starts the match; refused (logged) when the energy is short.
    void Play();
    // Play is open exactly when the energy pays the current map.
    void OnChangeEnergy();
    // Seconds of the boss's animation of exactly that name; 1 without one.
    float GetAnimationDuration(std::string_view animationName) const;
    void SetUp() override;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine BossWalk();
    Engine::Routine Tutorial();

    bool _isPlaying = false;  // Play was pressed: the match is on its way
};

}  // namespace Vantor::Main
