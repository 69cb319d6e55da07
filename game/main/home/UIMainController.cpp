/*
 * Keeps the home tab in step with the chosen map and the player's energy, and turns a press of
 * Play into a match. Awake hooks up the buttons; Start registers for energy changes and sets off
 * two routines, one walking the boss and one opening a tutorial step. SetUp, Play and
 * OnChangeEnergy each ask CurrentMap for the map anew, so no copy of the choice can go stale here.
 * The _isPlaying flag links Play with OnChangeEnergy: once it is set, the button stays shut
 * whatever the energy.
 */
#include "game/main/home/UIMainController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/daily/UIDailyRewardController.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Main {

namespace {

// The atlas of the map icons.
constexpr const char* ICON_ATLAS = "icons";

Engine::RectTransform* RectOf(const Engine::Ref<Engine::Node>& node) {
    return node ? node->GetBehaviour<Engine::RectTransform>() : nullptr;
}

// An empty widget gives an empty Ref, so callers can pass an unset scene field without testing it
// first.
template <typename Widget>
Engine::Ref<Engine::RectTransform> RectRefOf(const Engine::Ref<Widget>& widget) {
    return Engine::Ref<Engine::RectTransform>(widget ? widget->GetNode().template GetBehaviour<Engine::RectTransform>()
                                                     : nullptr);
}

}  // namespace

// A button left empty in the scene simply gets no listener. Callbacks that need the controller
// capture a Ref and test it before use, because they are stored outside this object and may be
// called later.
void UIMainController::Awake() {
    UIResourcePanelController::Awake();
    Engine::Ref<UIMainController> self(this);
    if (Engine::Button* play = _btnPlay.Get()) play->OnClick.AddListener([self] {
            if (self) self->Play();
        });
    if (Engine::Button* maps = _btnOpenMap.Get()) maps->OnClick.AddListener([self] {
            // The callback handed to map selection runs SetUp again, which redraws name, icon and
            // boss and checks the energy against the newly chosen map's price.
            Map::UIMapController::Open([self] {
                if (self) self->SetUp();
            });
            SetActionClose([] { Map::UIMapController::Close(); });
        });
    if (Engine::Button* daily = _btnDailyReward.Get()) daily->OnClick.AddListener([] {
            Daily::UIDailyRewardController::Open();
            SetActionClose([] { Daily::UIDailyRewardController::Close(); });
        });
    if (Engine::Button* missions = _btnMissionDaily.Get()) missions->OnClick.AddListener([] {
            Missions::UIMissionController::OpenDailyMission();
            SetActionClose([] { Missions::UIMissionController::Close(); });
        });
    if (Engine::Button* achievements = _btnMissionAchievement.Get()) achievements->OnClick.AddListener([] {
            Missions::UIMissionController::OpenAchievementMission();
            SetActionClose([] { Missions::UIMissionController::Close(); });
        });
}

void UIMainController::Start() {
    UIResourcePanelController::Start();
    Engine::Ref<UIMainController> self(this);
    // The amount passed to the callback is ignored: OnChangeEnergy asks for the current energy
    // itself, so SetUp and Play can call it too.
    VantorResourcesMN::AddActionResourceValueChanged(
        TypeResource::ENERGY,
        [self](double) {
            if (self) self->OnChangeEnergy();
        },
        true);
    StartRoutine(BossWalk());
    StartRoutine(Tutorial());
}

// The pointer leads into the table held by _mapDataSo and is good only while that table lives. The
// empty table is turned away first, since clamping to an upper bound of -1 would be invalid. With
// three maps, index 7 gives map 2 and index -1 gives map 0; IndexCurrentMap itself is left as it
// was.
const Map::MapData* UIMainController::CurrentMap() const {
    if (!_mapDataSo || _mapDataSo->MapDatas.empty()) return nullptr;
    const int count = static_cast<int>(_mapDataSo->MapDatas.size());
    int index = Map::UIMapController::IndexCurrentMap;
    if (index < 0 || index >= count) {
        Engine::Log::Error("Home: the chosen map {} is not in the map table of {}; map {} shows", index, count,
                           std::clamp(index, 0, count - 1));
        index = std::clamp(index, 0, count - 1);
    }
    return &_mapDataSo->MapDatas[static_cast<size_t>(index)];
}

void UIMainController::SetUp() {
    UIResourcePanelController::SetUp();
    const Map::MapData* map = CurrentMap();
    if (!map) Engine::Log::Error("Home: no maps to show");
    if (Engine::Text* name = _txtCurrentMapName.Get()) name->Content = map ? map->Name : "";
    if (Engine::Image* icon = _imgCurrentMapIcon.Get()) {
        // The probe only tells whether the atlas has the cell; its contents are not used. An
        // unknown icon hides the whole node instead of drawing an empty cell.
        Engine::Sprite probe;
        const bool known = map && Engine::UiSprites::Resolve(ICON_ATLAS, map->Icon, probe);
        if (map && !known) Engine::Log::Warning("Home: no icon \"{}\" for map {}", map->Icon, map->Name);
        icon->Sprite = ICON_ATLAS;
        icon->Cell = known ? map->Icon : "";
        icon->GetNode().SetActive(known);
    }
    if (BossPreview* boss = _skeletonGraphicBoss.Get()) {
        // Both names must be set before Initialize, which reads the skeleton data they point to.
        // Without a map the asset name is empty, so a previous map's boss is not kept.
        boss->SkeletonDataAsset = map ? map->SkeletonDataAssetBoss : "";
        boss->InitialSkinName = map ? map->SkinNameBoss : BossPreview::DEFAULT_SKIN;
        boss->Initialize();
    }
    Daily::UIDailyRewardController::UpdateNotification();
    Missions::UIMissionController::UpdateNotification();
    // The button follows the map shown, not only later energy changes.
    OnChangeEnergy();
}

void UIMainController::OnChangeEnergy() {
    Engine::Button* play = _btnPlay.Get();
    if (!play) return;
    const Map::MapData* map = CurrentMap();
    play->Interactable = !_isPlaying && map && VantorResourcesMN::IsEnough(TypeResource::ENERGY, map->EnergyPlay);
}

void UIMainController::Play() {
    const Map::MapData* map = CurrentMap();
    // Repeats the button's own conditions, since Play is public and can be called without the
    // button.
    if (_isPlaying || !map) return;
    if (!VantorResourcesMN::IsEnough(TypeResource::ENERGY, map->EnergyPlay)) {
        Engine::Log::Warning("Play: {} needs {} energy, {} left", map->Name, map->EnergyPlay,
                             VantorResourcesMN::Energy());
        OnChangeEnergy();
        return;
    }
    // One match per press: the button stays shut while the scene loads.
    _isPlaying = true;
    // The flag is already set when the energy changes, so a change callback that runs
    // OnChangeEnergy at this point finds the button shut even if enough energy is left for another
    // match.
    VantorResourcesMN::AdjustResource(TypeResource::ENERGY, -map->EnergyPlay);
    Core::Scenes::SceneMN::LoadSceneAsync(SCENE_GAMEPLAY);
    Missions::UIMissionController::IncreaseMissionProgress({{Missions::TypeMission::PlayMap, 1}});
    Core::Loading::UILoadingMN::OpenLoading(Core::Loading::TypeLoading::SceneLoading);
    OnChangeEnergy();
}

float UIMainController::GetAnimationDuration(std::string_view animationName) const {
    const BossPreview* boss = _skeletonGraphicBoss.Get();
    return boss ? boss->FindAnimationDuration(animationName).value_or(DEFAULT_ANIMATION_SECONDS)
                : DEFAULT_ANIMATION_SECONDS;
}

Engine::Routine UIMainController::BossWalk() {
    bool goingForward = true;
    // The boss, its rectangle and both marks are looked up again on every lap and the boss again
    // after each wait, because any of them may go away while the routine sleeps. The routine then
    // ends quietly.
    Engine::Ref<Engine::Node> from = _startBossWalk;
    for (;;) {
        BossPreview* boss = _skeletonGraphicBoss.Get();
        Engine::RectTransform* rect = boss ? boss->GetNode().GetBehaviour<Engine::RectTransform>() : nullptr;
        Engine::RectTransform* start = RectOf(from);
        Engine::RectTransform* end = RectOf(goingForward ? _endBossWalk : _startBossWalk);
        if (!rect || !start || !end) co_return;

        // Walk from one end to the other.
        rect->AnchoredPosition = start->AnchoredPosition;
        boss->SetAnimation(0, "Walk", true);
        const glm::vec2 a = start->AnchoredPosition;
        const glm::vec2 b = end->AnchoredPosition;
        for (float walked = 0.0f; walked < BOSS_WALK_SECONDS;) {
            co_await Engine::NextFrame();
            Engine::RectTransform* moving =
                _skeletonGraphicBoss ? _skeletonGraphicBoss->GetNode().GetBehaviour<Engine::RectTransform>() : nullptr;
            if (!moving) co_return;
            // Capping the time at BOSS_WALK_SECONDS makes the last step land exactly on the end
            // mark, even after a long frame. From x -150 to 150, 1.5 of 3 seconds gives a half and
            // so x 0; a frame that would reach 3.2 counts as 3 and gives 150.
            walked = std::min(walked + Engine::Time::DeltaTime(), BOSS_WALK_SECONDS);
            moving->AnchoredPosition = a + (b - a) * (walked / BOSS_WALK_SECONDS);
        }

        // Strike, rest, turn round.
        if (!_skeletonGraphicBoss) co_return;
        _skeletonGraphicBoss->SetAnimation(0, "Attack", false);
        co_await Engine::Wait(GetAnimationDuration("attack"));
        goingForward = !goingForward;
        if (!_skeletonGraphicBoss) co_return;
        _skeletonGraphicBoss->SetAnimation(0, "Idle", true);
        co_await Engine::Wait(BOSS_REST_SECONDS);
        if (!_skeletonGraphicBoss) co_return;
        _skeletonGraphicBoss->Turn();
        // The direction was flipped above, so the next lap starts where this one ended. After the
        // first walk goingForward is false: from is the end mark, and the next target is the start
        // mark.
        from = goingForward ? _startBossWalk : _endBossWalk;
    }
}

Engine::Routine UIMainController::Tutorial() {
    using Vantor::Tutorial::TutorialSteps;
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    co_await Engine::NextFrame();
    // At most one step opens per start of the tab, and the achievement step has to wait until
    // StartGame is done.
    if (!UITutorialController::CheckDoneTutorial(TypeTutorial::StartGame)) {
        UITutorialController::Open(TutorialSteps::Info(TypeTutorial::StartGame, RectRefOf(_btnPlay).Get()));
    } else if (!UITutorialController::CheckDoneTutorial(TypeTutorial::AchievementMission)) {
        UITutorialController::Open(
            TutorialSteps::Info(TypeTutorial::AchievementMission, RectRefOf(_btnMissionAchievement).Get()));
        // Added only while this step shows, beside the listener from Awake: one press both opens
        // the achievements and closes the tutorial.
        if (Engine::Button* achievements = _btnMissionAchievement.Get())
            achievements->OnClick.AddListener([] { UITutorialController::Close(0.0f); });
    }
}

}  // namespace Vantor::Main
