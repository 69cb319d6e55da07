#pragma once
// UISkillsController: the level-up skill choice of the battle scene. Each OpenPanel asks for one choice and
// waits until no other is open; an opening pauses the battle, shows the owned skills with their levels and
// offers up to three skills at the level they would reach. Picking a card grants it and resumes the battle.
// Two free re-rolls per match, then two more for each interstitial video. Set the fields in the scene's
// builder (see SkillPanelTemplates).
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIPanelController.h"
#include "game/gameplay/skill/SkillBuffer.h"
#include "game/gameplay/skill/UISkill.h"
#include "game/gameplay/skill/UISkillDetail.h"

namespace Vantor::Skill {

class UISkillsController : public Core::UI::UIPanelController<UISkillsController> {
public:
    static constexpr int FREE_ROLLS = 2;        // per match, and again after each video
    static constexpr int OFFERS = 3;            // cards drawn per opening
    static constexpr int AD_LEVEL_PERIOD = 10;  // an interstitial at every opening on these hero levels

    Engine::Prefab PrefabUISkill;                            // one owned-skill icon: a node holding a UISkill
    Engine::Ref<Engine::Node> UiSkillsContainer;             // parent of the owned-skills strip
    std::vector<Engine::Ref<UISkillDetail>> UiSkillDetails;  // the offer cards; card i shows offer i
    Engine::Ref<Engine::Node> UiDetailSkillsContainer;       // parent of the cards
    Engine::Ref<Engine::Button> BtnRoll;
    Engine::Ref<Engine::Text> TxtRollCount;

    // Queues one choice (one per level gained, one per unit of a skill pickup).
    void OpenPanel() override;
    // Hides the panel and resumes the battle.
    void ClosePanel() override;
    // Re-draws the offers: spends a free roll, or with none left shows a video and gives two more.
    void Roll();

    bool IsPanelOpen() const { return Panel && Panel->ActiveSelf(); }
    int QuantityUpgradeSkill() const { return _quantityUpgradeSkill; }  // cards picked this match
    bool IsUpgradeAllSkill() const { return _isUpgradeAllSkill; }       // an opening found nothing to offer
    int RollCount() const { return _rollCount; }
    const std::vector<Engine::Ref<UISkill>>& UiSkills() const { return _uiSkills; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine OpenRoutine();
    Engine::Routine TutorialRoutine();
    void ShowOwnedSkills();
    // Shows min(3, possible) offers; false when there is nothing to offer.
    bool RandomSkills();
    void Choose(const SkillBuffer& skill);
    void ShowRollCount();
    // The match has ended or the hero is dying: a queued choice is dropped.
    static bool IsMatchOver();

    int _rollCount = FREE_ROLLS;
    std::vector<Engine::Ref<UISkill>> _uiSkills;
    int _quantityUpgradeSkill = 0;
    bool _isUpgradeAllSkill = false;
};

}  // namespace Vantor::Skill
