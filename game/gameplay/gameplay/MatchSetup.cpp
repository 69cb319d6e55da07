#include "game/gameplay/gameplay/MatchSetup.h"

#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabAuthoring.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/UIGamePlayController.h"
#include "game/gameplay/monster/MonstersController.h"
#include "game/gameplay/pickup/PickupController.h"
#include "game/gameplay/player/PlayerController.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"

namespace Vantor::GamePlay {

Engine::Node* MatchSetup::Build(Engine::Runtime& runtime, const BattleData& data) {
    runtime.Instantiate("Managers", [&](Engine::Node& n) {
        n.AddBehaviour<PrefabController>()->SetPrefabs(data.Templates);
        n.AddBehaviour<Monster::MonstersController>()->SetMonsterData(data.Monsters);
        n.AddBehaviour<Pickup::PickupController>()->SetPickupData(data.Pickups);
        n.AddBehaviour<UIGamePlayController>();
        n.AddBehaviour<EndGame::UIEndGameController>();
        n.AddBehaviour<Skill::SkillMN>()->SetSkillDataSo(data.Skills);
    });
    Skill::SkillPanelTemplates::BuildSkillsPanel(runtime);
    runtime.Instantiate("Templates",
                        [&](Engine::Node& n) { PrefabAuthoring::CreateAll(n, *data.Templates); });
    Engine::Node* hero = runtime.Instantiate("Hero", [&](Engine::Node& n) {
        auto* player = n.AddBehaviour<Player::PlayerController>();
        auto* heroData = n.AddBehaviour<Player::PlayerDataController>();
        heroData->SetData(data.Hero);
        player->PlayerDataController = heroData;
    });
    return runtime.Instantiate("GamePlay", [&](Engine::Node& n) {
        auto* controller = n.AddBehaviour<GamePlayController>();
        controller->SetMonsterData(data.Monsters);
        controller->SetMapData(data.Maps);
        controller->SetPlayerController(hero->GetBehaviour<Player::PlayerController>());
    });
}

}  // namespace Vantor::GamePlay
