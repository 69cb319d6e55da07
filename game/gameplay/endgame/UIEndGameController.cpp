/*
 * Carries out the end of a match: the static OpenPanel finds the scene's panel and passes the
 * result to Open, which freezes play, fills the labels, pays, reports to the missions and then
 * deals with the ad, the map unlock and the hint. The match totals come from GamePlayController.
 * _isOpen guards the whole sequence and is not cleared here, so the panel object serves one
 * ending. Continue lifts both freezes before it asks for the main scene.
 */
#include "game/gameplay/endgame/UIEndGameController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ads/AdsMN.h"
#include "game/gameplay/base/Rounding.h"
#include "game/main/mission/UIMissionController.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/skill/UISkillsController.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::EndGame {

using GamePlay::GamePlayController;
using Missions::TypeMission;

void UIEndGameController::Awake() {
    UIPanelController::Awake();
    // The listener holds a Ref instead of a bare this, so a press after the panel is gone ends at
    // the check inside.
    Engine::Ref<UIEndGameController> self(this);
    if (auto* button = _btnContinue.Get())
        button->OnClick.AddListener([self] {
            if (!self) return;
            if (auto* pressed = self->_btnContinue.Get()) pressed->Interactable = false;  // one press only
            self->Continue();
        });
}

void UIEndGameController::OpenPanel(bool isWin) {
    auto instance = Instance();
    if (!instance.IsAlive()) return;
    instance->Open(isWin);
}

void UIEndGameController::Open(bool isWin) {
    if (_isOpen) {
        // Death, surrender and the win check each end the match; the first ending is the one that pays.
        Engine::Log::Warning("End panel: already open after a {}; a second {} is ignored", _isWin ? "win" : "loss",
                             isWin ? "win" : "loss");
        return;
    }
    // Set before anything is paid, so a call made while the sequence is still running also stops
    // at the guard above.
    _isOpen = true;
    _isWin = isWin;
    ++_openCount;
    UIPanelController::OpenPanel();
    // Two separate stops, the time scale and the battle systems' pause; Continue has to undo both.
    Engine::Time::SetTimeScale(0);
    GamePlayController::SetPauseSystem(true);
    Engine::Log::Info("Match over: {}", isWin ? "won" : "lost");

    if (auto* lose = _panelLose.Get()) lose->SetActive(!isWin);
    if (auto* win = _panelWin.Get()) win->SetActive(isWin);
    // The totals are read once, so the labels, the payment and the mission feed work from the same
    // numbers.
    const int gold = GamePlayController::Gold();
    const float rewardExp = GamePlayController::RewardExp();
    const int kills = GamePlayController::CurrentQuantityKillMonsters();
    if (auto* reward = _uiRewardGold.Get()) reward->SetQuantity(gold);
    // The label takes a whole number, but the unrounded value is paid below: 12.5 shows as 12 and
    // 12.5 goes to the resources.
    if (auto* reward = _uiRewardExp.Get()) reward->SetQuantity(GamePlay::RoundHalfToEven(rewardExp));
    if (auto* text = _txtQuantityKillMonsters.Get()) text->Content = fmt::format(KILL_TEXT, kills);

    Main::VantorResourcesMN::AdjustResource(Main::TypeResource::GOLD, gold);
    Main::VantorResourcesMN::AdjustResource(Main::TypeResource::EXP, rewardExp);

    auto skills = Skill::UISkillsController::Instance();
    // Yes-or-no missions are fed 1 or 0. Without a skills panel both skill entries are 0.
    Missions::UIMissionController::IncreaseMissionProgress({
        {TypeMission::SurviveTime, GamePlayController::CurrentTime()},
        {TypeMission::KillMonster, kills},
        {TypeMission::KillBoss, GamePlayController::CurrentQuantityKillBosses()},
        {TypeMission::UpgradeSkill, skills ? skills->QuantityUpgradeSkill() : 0},
        {TypeMission::UnlockAllSkill, skills && skills->IsUpgradeAllSkill() ? 1 : 0},
        {TypeMission::ClearMap, isWin ? 1 : 0},
    });

    Core::Ads::AdsMN::ShowInterstitialVideoAd();
    if (isWin && GamePlayController::HasInstance()) GamePlayController::Instance()->UnlockMap();
    ShowEndHint(isWin);
}

void UIEndGameController::ShowEndHint(bool isWin) {
    // Once the FirstLose step is done, neither a win nor a loss shows the hint; both results share
    // that one step.
    if (Tutorial::UITutorialController::CheckDoneTutorial(Tutorial::TypeTutorial::FirstLose)) return;
    Engine::Button* button = _btnContinue.Get();
    // Without a button, or without a RectTransform on it, the hint is built with a null target.
    Tutorial::TutorialInfo info = Tutorial::TutorialSteps::Info(
        Tutorial::TypeTutorial::FirstLose, button ? button->GetNode().GetBehaviour<Engine::RectTransform>() : nullptr);
    info.Description = isWin ? HINT_WIN : HINT_LOSE;
    Tutorial::UITutorialController::Open(info);
}

void UIEndGameController::Continue() {
    Engine::Time::SetTimeScale(1);
    GamePlayController::SetPauseSystem(false);
    GetNode().GetRuntime().LoadSceneAsync(SCENE_MAIN);
}

}  // namespace Vantor::EndGame
