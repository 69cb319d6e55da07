/*
 * Runs the level-up choice as routines: each OpenPanel starts an OpenRoutine that waits for the
 * panel to be closed, then pauses the battle, rebuilds the owned-skills strip and draws offers. A
 * card click goes through Choose, which grants the skill and closes the panel, and that lets the
 * next waiting routine go on. Roll redraws the offers within the same opening, and a separate
 * routine shows the tutorial at the first opening until it has been done.
 */
#include "game/gameplay/skill/UISkillsController.h"

#include <exception>
#include <string>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ads/AdsMN.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Skill {

using GamePlay::GamePlayController;

void UISkillsController::Awake() {
    UIPanelController::Awake();
    Engine::Ref<UISkillsController> self(this);
    for (auto& card : UiSkillDetails) {
        if (!card) continue;
        Engine::Ref<UISkillDetail> ref = card;
        // The card's Skill is read at the click, not here, so after a re-roll the click grants the
        // skill now shown.
        card->OnClick = [self, ref] {
            if (self && ref) self->Choose(ref->Skill);
        };
    }
    if (BtnRoll)
        BtnRoll->OnClick.AddListener([self] {
            if (self) self->Roll();
        });
}

void UISkillsController::Start() {
    UIPanelController::Start();
    ShowRollCount();
    // Started once per match scene; it sleeps until the first opening.
    StartRoutine(TutorialRoutine());
}

void UISkillsController::OpenPanel() {
    StartRoutine(OpenRoutine());
}

// Each way out of an opening comes through here, so the pause set by OpenRoutine is lifted.
void UISkillsController::ClosePanel() {
    UIPanelController::ClosePanel();
    GamePlayController::SetPauseAll(false);
}

// Raises the skill by one level rather than to skill.Level; the two agree because RandomSkills
// offers the level right after the owned one.
void UISkillsController::Choose(const SkillBuffer& skill) {
    SkillMN::IncreasePlayerSkillLevel(skill.TypeSkill, 1);
    ClosePanel();
    ++_quantityUpgradeSkill;
}

// Looks at three signs in turn: the end screen being open, the hero's data reporting that it is
// dying, and the hero entity's health at 0 or less. A missing screen, hero or status counts as not
// over.
bool UISkillsController::IsMatchOver() {
    auto end = EndGame::UIEndGameController::Instance();
    if (end && end->IsOpen()) return true;
    if (auto* heroData = GamePlayController::PlayerDataController(); heroData && heroData->IsDying()) return true;
    Ecs::Entity hero = SkillMN::PlayerEntity();
    Ecs::World& world = Engine::DefaultWorld::Get();
    GamePlay::StatusComponent status;
    return hero != Ecs::Entity{} && world.TryGetComponent(hero, status) && status.CurrentStatus.Hp <= 0;
}

Engine::Routine UISkillsController::OpenRoutine() {
    co_await Engine::WaitUntil([this] { return !IsPanelOpen(); });
    // Checked after the wait, since the match may have ended while this choice was queued behind
    // another.
    if (IsMatchOver()) {
        Engine::Log::Info("Skill choice dropped: the match is over");
        co_return;
    }
    UIPanelController::OpenPanel();
    GamePlayController::SetPauseAll(true);
    try {
        ShowOwnedSkills();
        if (!RandomSkills()) {
            // Every unlocked skill is at its top level, so the panel closes again at once and the
            // battle goes on.
            _isUpgradeAllSkill = true;
            ClosePanel();
        }
    } catch (const std::exception& e) {
        // No hero entity or no skill table: the battle must not stay paused behind an empty choice.
        Engine::Log::Error("Skill choice failed: {}", e.what());
        ClosePanel();
    }
    int level = GamePlayController::Level();
    // Levels 10, 20 and so on show an ad; level > 0 is needed because 0 % 10 is also 0.
    if (level > 0 && level % AD_LEVEL_PERIOD == 0) {
        Engine::Log::Info("Skill choice at level {}: interstitial ad", level);
        Core::Ads::AdsMN::ShowInterstitialAd();
    }
}

void UISkillsController::ShowOwnedSkills() {
    Engine::Node* container = UiSkillsContainer.Get();
    if (!container) return;
    // Destroying waits for the end of the frame: hidden at once, so the strip never shows the old icons.
    for (size_t i = 0; i < container->ChildCount(); ++i) {
        // Since destroyed children stay in the container until the frame ends, counting up by
        // index still reaches each of them.
        container->Child(i)->SetActive(false);
        container->Child(i)->Destroy();
    }
    _uiSkills.clear();
    for (const SkillBuffer& owned : SkillMN::GetPlayerOwnerSkills()) {
        Engine::Node* node = GetNode().GetRuntime().Instantiate(PrefabUISkill, container);
        auto* icon = node ? node->GetBehaviour<UISkill>() : nullptr;
        if (!icon) continue;
        const SkillData& data = SkillMN::GetSkillData(owned.TypeSkill);
        icon->SetCurrentLevel(owned.Level);
        icon->SetMaxLevel(data.GetMaxLevel());
        icon->SetIcon(data.Icon);
        _uiSkills.emplace_back(icon);
    }
}

// Builds the pool of skills that can still grow, then draws up to OFFERS of them at random. Cards
// are hidden first, so with only two offers the third card stays hidden.
bool UISkillsController::RandomSkills() {
    for (auto& card : UiSkillDetails)
        if (card) card->GetNode().SetActive(false);
    std::vector<SkillBuffer> owned = SkillMN::GetPlayerOwnerSkills();
    int level = GamePlayController::Level();
    std::vector<SkillBuffer> offers;
    for (const SkillData& data : SkillMN::GetSkillDatas(GamePlay::TypeCreature::Player)) {
        // The comparison is strict: a skill with LevelUnlock 3 enters the pool at hero level 4.
        if (data.LevelUnlock >= level) continue;
        const SkillBuffer* mine = nullptr;
        for (const auto& skill : owned)
            if (skill.TypeSkill == data.TypeSkill) mine = &skill;
        // A skill not yet owned starts at level 0. With a max level of 3, an owned level 2 is
        // offered at 3, and an owned level 3 is left out.
        if (!mine)
            offers.push_back({data.TypeSkill, 0});
        else if (mine->Level < data.GetMaxLevel())
            offers.push_back({data.TypeSkill, mine->Level + 1});
    }
    std::vector<SkillBuffer> drawn = Core::Extension::ExtensionMN::RandomValues(offers, OFFERS);
    for (size_t i = 0; i < drawn.size() && i < UiSkillDetails.size(); ++i) {
        UISkillDetail* card = UiSkillDetails[i].Get();
        if (!card) continue;
        card->SetUp(drawn[i]);
        card->GetNode().SetActive(true);
    }
    return !drawn.empty();
}

// Starting from 2, two rolls bring the count to 0; the next one shows a video, sets it to 2 and
// redraws without spending one of them.
void UISkillsController::Roll() {
    if (_rollCount <= 0) {
        // The rolls come whether or not a video is shown.
        Engine::Log::Info("Skill choice: no re-rolls left, interstitial video for {} more", FREE_ROLLS);
        Core::Ads::AdsMN::ShowInterstitialVideoAd();
        _rollCount += FREE_ROLLS;
        ShowRollCount();
    } else {
        --_rollCount;
    }
    RandomSkills();
    ShowRollCount();
}

void UISkillsController::ShowRollCount() {
    if (auto* text = TxtRollCount.Get()) text->Content = std::to_string(_rollCount);
}

Engine::Routine UISkillsController::TutorialRoutine() {
    using Tutorial::UITutorialController;
    if (UITutorialController::CheckDoneTutorial(Tutorial::TypeTutorial::ChooseSkill)) co_return;
    // The tutorial needs the cards on screen, so it opens with the panel and closes with it,
    // whether or not a card was picked.
    co_await Engine::WaitUntil([this] { return IsPanelOpen(); });
    Engine::Node* cards = UiDetailSkillsContainer.Get();
    UITutorialController::Open(Tutorial::TutorialSteps::Info(Tutorial::TypeTutorial::ChooseSkill,
                                                             cards ? cards->GetBehaviour<Engine::RectTransform>() : nullptr));
    co_await Engine::WaitUntil([this] { return !IsPanelOpen(); });
    UITutorialController::Close();
}

}  // namespace Vantor::Skill
