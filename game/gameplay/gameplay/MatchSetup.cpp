/*
 * Assembles the objects of a battle in code and wires them to each other and to the battle data.
 * The order follows the dependencies: screens before the managers that hold their popups, controls
 * before the hero that reads the joystick, the hero before the view and the match controller that
 * refer to it. The node returned is the one carrying the match controller.
 */
#include "game/gameplay/gameplay/MatchSetup.h"

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/gameplay/BattleCamera.h"
#include "game/gameplay/gameplay/BattleScreensTemplate.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabAuthoring.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/monster/MonstersController.h"
#include "game/gameplay/pickup/PickupController.h"
#include "game/gameplay/player/PlayerController.h"
#include "platform/rig/CharacterRig.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/pet/UISkillSummonPet.h"
#include "game/gameplay/skill/UISkillManaConversion.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"

namespace Vantor::GamePlay {

namespace {

// The joystick sits in the lower part of the portrait screen (canvas units).
constexpr float JOYSTICK_RADIUS = 110.0f;
// Centred in x and 640 units down from the origin in y.
constexpr glm::vec2 JOYSTICK_POSITION{0.0f, -640.0f};
// The arrow at the screen edge towards the nearest pickup off screen.
constexpr glm::vec2 PICKUP_ARROW_SIZE{40.0f, 56.0f};
constexpr glm::vec4 PICKUP_ARROW_COLOR{1.0f, 0.85f, 0.2f, 1.0f};

}  // namespace

Engine::Node* MatchSetup::Build(Engine::Runtime& runtime, const BattleData& data) {
    // Kept outside the callback because its arrow does not exist until the controls canvas is
    // built further down.
    Pickup::PickupController* pickups = nullptr;
    // Built first, since the monsters controller below takes its two warning popups from the
    // result.
    BattleScreensTemplate::Screens screens = BattleScreensTemplate::Build(runtime);
    runtime.Instantiate("Managers", [&](Engine::Node& n) {
        n.AddBehaviour<PrefabController>()->SetPrefabs(data.Templates);
        auto* monsters = n.AddBehaviour<Monster::MonstersController>();
        monsters->SetMonsterData(data.Monsters);
        monsters->_uiPopupBoss = Engine::Ref<UIPopupWarning>(screens.PopupBoss);
        monsters->_uiPopupBigWave = Engine::Ref<UIPopupWarning>(screens.PopupBigWave);
        pickups = n.AddBehaviour<Pickup::PickupController>();
        pickups->SetPickupData(data.Pickups);
        n.AddBehaviour<Skill::SkillMN>()->SetSkillDataSo(data.Skills);
    });
    Skill::SkillPanelTemplates::BuildSkillsPanel(runtime);
    runtime.Instantiate("Templates",
                        [&](Engine::Node& n) { PrefabAuthoring::CreateAll(n, *data.Templates); });
    Engine::Node* controls = Engine::Ui::CreateCanvas(runtime, "Controls");
    Engine::Joystick* joystick =
        Engine::Ui::CreateJoystick(*controls, "Joystick", JOYSTICK_RADIUS, JOYSTICK_POSITION);
    Engine::Image* arrow = Engine::Ui::CreateImage(*controls, "PickupArrow", PICKUP_ARROW_SIZE, {0, 0}, PICKUP_ARROW_COLOR);
    // The arrow starts hidden; the pickup controller gets a reference to its node and so can
    // switch it on.
    arrow->GetNode().SetActive(false);
    pickups->SetArrow(Engine::Ref<Engine::Node>(&arrow->GetNode()));
    Skill::UISkillManaConversion::Build(*controls);
    Pet::UISkillSummonPet::Build(*controls);
    Engine::Node* hero = runtime.Instantiate("Hero", [&](Engine::Node& n) {
        auto* player = n.AddBehaviour<Player::PlayerController>();
        n.AddBehaviour<Platform::Rig::CharacterRig>();
        auto* view = n.AddBehaviour<Player::HeroView>();
        auto* heroData = n.AddBehaviour<Player::PlayerDataController>();
        // The camera is a child of the hero. Its name matters: the battle view below looks it up
        // as "Camera", so both strings have to change together.
        Engine::Node* cameraNode = n.GetRuntime().CreateNode("Camera", &n);
        auto* camera = cameraNode->AddBehaviour<BattleCamera>();
        heroData->SetData(data.Hero);
        heroData->SetView(Engine::Ref<Player::HeroView>(view));
        heroData->SetCamera(Engine::Ref<BattleCamera>(camera));
        auto* attack = n.AddBehaviour<Player::PlayerAttackController>();
        // Attack and movement both refer to the same data controller, so they work from one set of
        // hero data.
        attack->SetPlayerDataController(Engine::Ref<Player::PlayerDataController>(heroData));
        auto* movement = n.AddBehaviour<Player::PlayerMovementController>();
        movement->SetPlayerDataController(Engine::Ref<Player::PlayerDataController>(heroData));
        movement->SetJoystick(Engine::Ref<Engine::Joystick>(joystick));
        // The player behaviour is added first but linked last, once the three parts it points to
        // exist. Code that starts from PlayerController, as GamePlayController does, reaches the
        // hero's parts through these fields.
        player->PlayerDataController = heroData;
        player->PlayerAttackController = attack;
        player->PlayerMovementController = movement;
    });
    runtime.Instantiate("BattleView", [&](Engine::Node& n) {
        // Relies on the hero node and its camera child having been built above; the result of Find
        // is used without a null check.
        n.AddBehaviour<BattleView>()->SetCamera(hero->Find("Camera")->GetBehaviour<BattleCamera>());
    });
    // Made last because it needs the finished hero. The settings are given inside the callback
    // because the controller reads them when its object is created; setting them on the returned
    // node would be too late.
    return runtime.Instantiate("GamePlay", [&](Engine::Node& n) {
        auto* controller = n.AddBehaviour<GamePlayController>();
        controller->SetMonsterData(data.Monsters);
        controller->SetMapData(data.Maps);
        controller->SetPlayerController(hero->GetBehaviour<Player::PlayerController>());
    });
}

}  // namespace Vantor::GamePlay
