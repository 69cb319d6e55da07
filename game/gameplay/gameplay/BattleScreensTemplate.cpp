/*
 * Builds the battle's three screens in code: the HUD with its two warnings, the pause panel and
 * the end panel. Build instantiates a root with its own canvas for each; the helpers create the
 * nodes below it, add the controller and fill in its references. The HUD has to come first,
 * because its pause button is handed on to the pause screen. The pause and end panels and the
 * warnings start hidden, and their controllers sit ready to show them.
 */
#include "game/gameplay/gameplay/BattleScreensTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"

namespace Vantor::GamePlay {

namespace {

constexpr glm::vec4 BAR_COLOR{0.06f, 0.07f, 0.1f, 0.75f};
constexpr glm::vec4 SHADE_COLOR{0.0f, 0.0f, 0.0f, 0.75f};
constexpr glm::vec4 BOX_COLOR{0.12f, 0.14f, 0.2f, 0.97f};
constexpr glm::vec4 WIN_COLOR{0.95f, 0.8f, 0.25f, 1.0f};
constexpr glm::vec4 LOSE_COLOR{0.85f, 0.3f, 0.3f, 1.0f};
constexpr glm::vec4 BOSS_COLOR{0.8f, 0.1f, 0.1f, 0.85f};
constexpr glm::vec4 WAVE_COLOR{0.9f, 0.5f, 0.1f, 0.85f};
constexpr float SKILL_CARD_HEIGHT = 180.0f;

template <typename T>
Engine::Ref<T> RefOf(T* object) {
    return Engine::Ref<T>(object);
}

// A caption and the value label under it; returns the value label.
Engine::Text* Figure(Engine::Node& parent, const char* name, const char* caption, glm::vec2 position) {
    // The offsets are relative to the given position: Level at y 40 puts its caption at 56 and its
    // value at 30.
    Engine::Ui::CreateText(parent, std::string("Name") + name, caption, 16, {110, 22}, position + glm::vec2(0, 16));
    return Engine::Ui::CreateText(parent, std::string("Txt") + name, "0", 24, {120, 30}, position - glm::vec2(0, 10));
}

// Returns the pause button through the reference, since the pause screen is what uses it.
UIGamePlayController* BuildHud(Engine::Node& root, Engine::Button*& pause) {
    Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
    Engine::Image* bar = Engine::Ui::CreateImage(*panel, "TopBar", {540, 150}, {0, 405}, BAR_COLOR);
    // The bar is background, so it must not catch presses.
    bar->RaycastTarget = false;
    Engine::Node& top = bar->GetNode();
    // The controller goes on the root and not on the panel, so hiding the panel leaves the
    // controller's own node active.
    auto* hud = root.AddBehaviour<UIGamePlayController>();
    hud->Panel = RefOf(panel);
    hud->_txtTime = RefOf(Engine::Ui::CreateText(top, "TxtTime", "00:00", 34, {140, 44}, {0, 45}));
    hud->_txtLevel = RefOf(Figure(top, "Level", "Level", {-215, 40}));
    hud->_txtStage = RefOf(Figure(top, "Stage", "Stage", {-110, 40}));
    hud->_txtGold = RefOf(Figure(top, "Gold", "Gold", {110, 40}));
    hud->_txtQuantityMonsters = RefOf(Figure(top, "QuantityMonsters", "Monsters", {-160, -25}));
    hud->_txtQuantityKillMonsters = RefOf(Figure(top, "QuantityKillMonsters", "Kills", {-50, -25}));
    hud->_txtDame = RefOf(Figure(top, "Dame", "Damage", {60, -25}));
    hud->_txtHp = RefOf(Figure(top, "Hp", "Health", {185, -25}));
    Engine::Slider* exp = Engine::Ui::CreateSlider(top, "SliderExp", {520, 12}, {0, -67});
    // The slider displays experience; the player must not be able to drag it.
    exp->Interactable = false;
    hud->_sliderExp = RefOf(exp);
    // A child of the panel rather than of the top bar, so its position is measured from the panel.
    pause = Engine::Ui::CreateButton(*panel, "BtnPause", "II", {64, 64}, {228, 290});
    return hud;
}

Engine::Prefab SkillCardPrefab() {
    // The builder captures nothing, so it can run for new cards long after this function has
    // returned.
    return {"UISkillDetail", [](Engine::Node& n) {
                // The row's size is set on the outer node, which is what the list's layout group
                // arranges; the card is built inside it.
                n.AddBehaviour<Engine::RectTransform>()->SetSize({500, SKILL_CARD_HEIGHT});
                Skill::UISkillDetail* card = Skill::SkillPanelTemplates::BuildSkillCard(n, "Card", {0, 0});
                if (auto* button = card->BtnChoose.Get()) button->Interactable = false;  // shown, not chosen
            }};
}

// Builds the pause panel with its skill list and, inside it, the box that confirms a surrender.
// The buttons get their behaviour from UIPauseController through the references set at the end;
// nothing is connected to them here.
Pause::UIPauseController* BuildPause(Engine::Node& root) {
    Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
    Engine::Ui::CreateBlocker(*panel, "Blocker");
    // The shade just darkens the view; catching presses is left to the blocker.
    Engine::Ui::CreateImage(*panel, "Shade", Engine::Canvas::REFERENCE_RESOLUTION, {0, 0}, SHADE_COLOR)
        ->RaycastTarget = false;
    Engine::Ui::CreateText(*panel, "Title", "Paused", 40, {400, 60}, {0, 420});
    Engine::ScrollView* list = Engine::Ui::CreateScrollView(*panel, "Skills", {520, 620}, {520, 620}, {0, 50});
    Engine::Node& content = list->Content->GetNode();
    auto* column = content.AddBehaviour<Engine::VerticalLayoutGroup>();
    column->Spacing = 10;
    // The content node takes its height from its cards, so the scroll range follows the number of
    // skills.
    column->FitContent = true;
    column->Padding.Left = 10;
    Engine::Button* resume = Engine::Ui::CreateButton(*panel, "BtnResume", "Resume", {220, 80}, {-120, -350});
    Engine::Button* surrender = Engine::Ui::CreateButton(*panel, "BtnSurrender", "Surrender", {220, 80}, {120, -350});

    Engine::Node* confirm = Engine::Ui::CreateRect(*panel, "PanelSurrender", Engine::Canvas::REFERENCE_RESOLUTION);
    // The box has a blocker of its own, to keep presses from reaching Resume and Surrender behind
    // it.
    Engine::Ui::CreateBlocker(*confirm, "Blocker");
    Engine::Image* box = Engine::Ui::CreateImage(*confirm, "Box", {440, 260}, {0, 0}, BOX_COLOR);
    Engine::Ui::CreateText(box->GetNode(), "Text", "Give up this match?", 30, {400, 80}, {0, 55});
    Engine::Button* yes = Engine::Ui::CreateButton(box->GetNode(), "BtnConfirmSurrender", "Surrender", {180, 70}, {-100, -60});
    Engine::Button* no = Engine::Ui::CreateButton(box->GetNode(), "BtnCancelSurrender", "Cancel", {180, 70}, {100, -60});
    // Hidden separately from the panel: showing a parent doesn't show a child that is itself
    // inactive, so opening the pause panel doesn't bring up the question.
    confirm->SetActive(false);

    auto* pause = root.AddBehaviour<Pause::UIPauseController>();
    pause->Panel = RefOf(panel);
    pause->_btnResume = RefOf(resume);
    // The skill cards' parent is the scroll view's content, which carries the column layout; under
    // another node they would neither stack nor scroll.
    pause->_uiSkillDetailsContainer = RefOf(&content);
    pause->_prefabUISkillDetail = SkillCardPrefab();
    pause->_btnSurrender = RefOf(surrender);
    pause->_panelSurrender = RefOf(confirm);
    pause->_btnConfirmSurrender = RefOf(yes);
    pause->_btnCancelSurrender = RefOf(no);
    // Hidden after the references are set; the controller on the root stays active and can open
    // it.
    panel->SetActive(false);
    return pause;
}

// Builds one reward line, caption left and amount right, and returns its behaviour so that the end
// panel can fill it. The amount reads "0" until SetQuantity is called.
EndGame::UIRewardEndGame* BuildReward(Engine::Node& parent, const char* name, const char* caption, float y) {
    Engine::Node* line = Engine::Ui::CreateRect(parent, name, {400, 60}, {0, y});
    Engine::Ui::CreateText(*line, "Name", caption, 28, {200, 50}, {-100, 0});
    auto* reward = line->AddBehaviour<EndGame::UIRewardEndGame>();
    reward->_txtQuantity = RefOf(Engine::Ui::CreateText(*line, "TxtQuantity", "0", 30, {180, 50}, {100, 0}));
    Engine::Image* bonus = Engine::Ui::CreateImage(*line, "Bonus", {70, 32}, {185, 20}, WIN_COLOR);
    Engine::Ui::CreateText(bonus->GetNode(), "Text", "x2", 20, {70, 32});
    // The badge starts hidden until SetBonus(true). Its "x2" text is a child of the image, so one
    // switch covers both.
    bonus->GetNode().SetActive(false);
    reward->_objBonus = RefOf(&bonus->GetNode());
    return reward;
}

EndGame::UIEndGameController* BuildEnd(Engine::Node& root) {
    Engine::Node* panel = Engine::Ui::CreateRect(root, "Panel", Engine::Canvas::REFERENCE_RESOLUTION);
    Engine::Ui::CreateBlocker(*panel, "Blocker");
    Engine::Ui::CreateImage(*panel, "Shade", Engine::Canvas::REFERENCE_RESOLUTION, {0, 0}, SHADE_COLOR)
        ->RaycastTarget = false;
    // The win and loss titles share one place. Both are left active here because the whole panel
    // is hidden, and UIEndGameController::Open then keeps just the one that fits the result.
    Engine::Node* win = Engine::Ui::CreateRect(*panel, "PanelWin", {500, 120}, {0, 300});
    Engine::Ui::CreateText(*win, "Title", "Victory!", 56, {500, 100})->Color = WIN_COLOR;
    Engine::Node* lose = Engine::Ui::CreateRect(*panel, "PanelLose", {500, 120}, {0, 300});
    Engine::Ui::CreateText(*lose, "Title", "Defeat", 56, {500, 100})->Color = LOSE_COLOR;
    // Left empty, since Open writes the sentence with the kill count.
    Engine::Text* kills = Engine::Ui::CreateText(*panel, "TxtQuantityKillMonsters", "", 26, {500, 50}, {0, 170});
    Engine::Ui::CreateText(*panel, "Rewards", "Rewards", 32, {400, 50}, {0, 80});
    EndGame::UIRewardEndGame* gold = BuildReward(*panel, "RewardGold", "Gold", 10);
    // The lines are 60 high and 70 apart (10 and -60), which leaves a gap of 10.
    EndGame::UIRewardEndGame* exp = BuildReward(*panel, "RewardExp", "Experience", -60);
    Engine::Button* next = Engine::Ui::CreateButton(*panel, "BtnContinue", "Continue", {260, 90}, {0, -300});

    auto* end = root.AddBehaviour<EndGame::UIEndGameController>();
    end->Panel = RefOf(panel);
    end->_panelWin = RefOf(win);
    end->_panelLose = RefOf(lose);
    end->_txtQuantityKillMonsters = RefOf(kills);
    end->_uiRewardGold = RefOf(gold);
    end->_uiRewardExp = RefOf(exp);
    end->_btnContinue = RefOf(next);
    // The panel is hidden but its controller on the root is not, so OpenPanel has something to
    // find.
    panel->SetActive(false);
    return end;
}

}  // namespace

// Builds a banner that can lie over the battle without taking presses, and leaves it hidden. Both
// warnings use the same position, so they would overlap if shown together.
UIPopupWarning* BattleScreensTemplate::BuildWarning(Engine::Node& parent, const char* name, const char* title,
                                                    glm::vec4 color) {
    Engine::Node* banner = Engine::Ui::CreateRect(parent, name, {540, 110}, {0, 150});
    auto* group = banner->AddBehaviour<Engine::CanvasGroup>();
    // The group lets presses through, and the strip and text are also switched off as targets.
    group->BlocksRaycasts = false;
    Engine::Image* strip = Engine::Ui::CreateImage(*banner, "Strip", {540, 110}, {0, 0}, color);
    strip->RaycastTarget = false;
    Engine::Text* text = Engine::Ui::CreateText(*banner, "Text", title, 44, {520, 80});
    text->RaycastTarget = false;
    // Unlike the screen controllers, this one sits on the node that is hidden, so it is inactive
    // along with its banner.
    auto* warning = banner->AddBehaviour<UIPopupWarning>();
    warning->_canvasGroup = RefOf(group);
    // Strip and text are stored as their common base Graphic, so the flash can treat them alike.
    warning->_graphicsFlash = {Engine::Ref<Engine::Graphic>(strip), Engine::Ref<Engine::Graphic>(text)};
    banner->SetActive(false);
    return warning;
}

// The callbacks capture local variables by reference, so they have to run before Instantiate
// returns; the pause step already relies on what the HUD step wrote.
BattleScreensTemplate::Screens BattleScreensTemplate::Build(Engine::Runtime& runtime) {
    Screens screens;
    // Filled by the HUD step and read by the pause step, which is why the order of the two
    // matters.
    Engine::Button* pauseButton = nullptr;
    runtime.Instantiate("UIGamePlayController", [&](Engine::Node& root) {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = HUD_SORT_ORDER;
        screens.Hud = BuildHud(root, pauseButton);
        // The warnings are made under the HUD's panel, so hiding that panel hides them as well.
        Engine::Node* panel = screens.Hud->Panel.Get();
        screens.PopupBoss = BuildWarning(*panel, "UIPopupBoss", "A boss is coming!", BOSS_COLOR);
        screens.PopupBigWave = BuildWarning(*panel, "UIPopupBigWave", "A big wave is coming!", WAVE_COLOR);
    });
    runtime.Instantiate("UIPauseController", [&](Engine::Node& root) {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = PAUSE_SORT_ORDER;
        screens.Pause = BuildPause(root);
        // The HUD's button opens the panel: set before the panel's creation step wires it.
        if (pauseButton) screens.Pause->BtnOpenPanels.push_back(RefOf(pauseButton));
    });
    runtime.Instantiate("UIEndGameController", [&](Engine::Node& root) {
        root.AddBehaviour<Engine::Canvas>()->SortOrder = END_SORT_ORDER;
        screens.EndGame = BuildEnd(root);
    });
    return screens;
}

}  // namespace Vantor::GamePlay
