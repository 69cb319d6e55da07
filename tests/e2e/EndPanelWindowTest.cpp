// A short map played to its end in the game's real window (Xvfb when there is no display): a strong hero
// clears two small waves, the end panel comes up over the frozen battle with its win page and rewards, and
// a mouse click on Continue takes the game back to the hub scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WindowInput.h"
#include "ecs/Query.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/map/UIMapController.h"

using namespace Engine;
using namespace WindowTest;
using namespace Vantor;

TEST(EndPanelWindow, AShortMapEndsOnTheWinPageAndAClickOnContinueGoesToTheHub) {
    auto data = GamePlay::BattleData::Load();
    ASSERT_TRUE(data.has_value());
    // The first map cut to two short rows of a few monsters, no boss.
    auto maps = std::make_shared<Map::MapDataSO>(*data->Maps);
    auto& rows = maps->MapDatas[0].MapStageEnemiesData;
    rows.resize(2);
    for (auto& row : rows) {
        row.EnemyCount = static_cast<int>(row.MonsterIndexes.size()) * 2;
        row.TotalTime = 1.0f;
    }
    maps->MapDatas[0].MapStageBossesData.clear();
    data->Maps = maps;
    Map::UIMapController::IndexCurrentMap = Map::UIMapController::IndexMapUnlock = 0;

    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UiSystem::Install(app);
    GamePlay::BattleView::Install(app);
    bool hub = false;
    app.GetRuntime().RegisterScene({"Main", "Test/Main", [&](Runtime&) { hub = true; }});
    GamePlay::MatchSetup::Build(app.GetRuntime(), *data);

    auto heroes = app.World().Query().All<GamePlay::PlayerTagComponent, GamePlay::StatusComponent>().Build();
    bool shaped = false;
    auto panel = EndGame::UIEndGameController::Instance();
    for (int i = 0; i < 60 * 60 && !panel->IsOpen(); ++i) {
        app.Step(1.0f / 60.0f);
        if (!shaped && !heroes.IsEmpty()) {
            heroes.ForEach<GamePlay::StatusComponent>([](GamePlay::StatusComponent& s) {
                s.CurrentStatus.Damage = s.MaxStatus.Damage = 1e5f;
                s.CurrentStatus.AttackSpeed = s.MaxStatus.AttackSpeed = 8;
                s.CurrentStatus.Range = s.MaxStatus.Range = 12;
                s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e7f;
            });
            shaped = true;
        }
    }
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->IsWin());
    EXPECT_GE(GamePlay::GamePlayController::CurrentQuantityKillMonsters(), 2 * int(rows[0].MonsterIndexes.size()));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    app.Step(1.0f / 60.0f);

    auto toWindow = [](glm::vec2 canvas) {
        glm::vec2 screen = Canvas::CanvasToScreen(canvas);
        return std::pair{int(screen.x), int(screen.y)};
    };
    UiRect button = panel->_btnContinue->GetNode().GetBehaviour<RectTransform>()->WorldRect();
    auto frame = SavedFrame(app, "vantor_end_panel");
    ASSERT_TRUE(frame);
    // The win page's gold title is drawn, the loss page's red one is not: a title pixel is warm and bright.
    UiRect title = panel->_panelWin->GetBehaviour<RectTransform>()->WorldRect();
    int warm = 0;
    for (float x = title.Min.x; x < title.Max.x; x += 2) {
        auto [px, py] = toWindow({x, title.Center().y});
        Rgb c = At(*frame, px, py);
        warm += c.R > 180 && c.G > 140 && c.B < 120;
    }
    EXPECT_GT(warm, 3);

    auto [x, y] = toWindow(button.Center());
    Click(app, x, y);
    for (int i = 0; i < 10 && !hub; ++i) app.Step(1.0f / 60.0f);
    EXPECT_TRUE(hub);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Map::UIMapController::IndexCurrentMap = Map::UIMapController::IndexMapUnlock = 0;
}
