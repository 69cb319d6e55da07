// A shipped map played headless through the app's own frame on a fixed step: the stage rows follow each
// other on their own times, the battle systems run for the whole match, and they are off again (with the
// time scale back at 1) once the match controller is gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "ecs/Query.h"
#include "ecs/System.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/map/UIMapController.h"

using Vantor::EndGame::UIEndGameController;
using Vantor::GamePlay::BattleData;
using Vantor::GamePlay::GamePlayController;
using Vantor::GamePlay::GamePlaySystemGroup;
using Vantor::GamePlay::MatchSetup;
using Vantor::GamePlay::PlayerTagComponent;
using Vantor::GamePlay::PrefabController;
using Vantor::GamePlay::StatusComponent;
using Vantor::Map::UIMapController;

namespace {

// Counts the frames in which the battle group let its systems run.
class FrameCounterSystem : public Ecs::System {
public:
    explicit FrameCounterSystem(int& frames) : _frames(frames) {}

protected:
    void OnUpdate() override { ++_frames; }

private:
    int& _frames;
};

class MatchScenario : public ::testing::Test {
protected:
    std::optional<BattleData> data;

    void SetUp() override {
        setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
        Engine::Assets::ClearCache();
        data = BattleData::Load();
        unsetenv("VANTOR_DATA_DIR");
        Engine::Random::InitState(7);
    }
    void TearDown() override {
        Engine::Assets::ClearCache();
        Engine::Time::SetTimeScale(1);
        UIMapController::IndexCurrentMap = 0;
        UIMapController::IndexMapUnlock = 0;
    }

    // Chooses map `index` on the hub and builds the battle scene in `app`, with the battle group switched
    // off beforehand as the boot leaves it. Returns the match controller's node.
    Engine::Node* StartMatch(Engine::App& app, int index, int& systemFrames) {
        UIMapController::IndexCurrentMap = index;
        UIMapController::IndexMapUnlock = index;
        GamePlaySystemGroup::Of(app.World()).AddSystem<FrameCounterSystem>(systemFrames);
        GamePlayController::SetPauseSystem(true);
        return MatchSetup::Build(app.GetRuntime(), *data);
    }
    // Heals the hero back to full, so the match outlasts every row.
    static void KeepHeroAlive(Ecs::World& world) {
        world.Query().All<PlayerTagComponent, StatusComponent>().Build().ForEach<StatusComponent>(
            [](StatusComponent& status) { status.CurrentStatus.Hp = status.MaxStatus.Hp; });
    }
};

TEST_F(MatchScenario, TheStageRowsAdvanceOnTheirTimesWithTheSystemsOnUntilTheControllerGoes) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    const float step = app.Config().FixedStep;
    int systemFrames = 0;
    const int map = 2;
    Engine::Node* controller = StartMatch(app, map, systemFrames);
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(GamePlaySystemGroup::Of(app.World()).Enabled);  // on as soon as the controller is active
    const auto& rows = data->Maps->MapDatas[map].MapStageEnemiesData;
    ASSERT_GE(rows.size(), 2u);
    const int last = static_cast<int>(rows.size()) - 1;
    GamePlayController::AdjustQuantityMonsters(1);  // one monster stays alive: no win at the last row

    double readyAt = -1;
    std::vector<double> rowStarts(rows.size(), -1.0);  // scaled time at which each row after the first began
    int stage = 0;
    int frames = 0;
    int framesOff = 0;
    const int limit = static_cast<int>(200.0f / step);
    while (GamePlayController::CurrentStage() < last && frames < limit) {
        app.Step(step);
        KeepHeroAlive(app.World());  // monsters strike back: this match is about the stage clock
        ++frames;
        if (!GamePlaySystemGroup::Of(app.World()).Enabled) ++framesOff;
        if (readyAt < 0 && PrefabController::IsReady()) readyAt = Engine::Time::TotalTime();
        int now = GamePlayController::CurrentStage();
        if (now != stage) {
            EXPECT_EQ(now, stage + 1) << "rows are played one after the other";
            stage = now;
            rowStarts[static_cast<size_t>(now)] = Engine::Time::TotalTime();
        }
    }
    ASSERT_EQ(GamePlayController::CurrentStage(), last);
    ASSERT_GT(readyAt, 0.0);

    // Row 0 begins 2 s after the registry is ready; each later row when the one before has run its time.
    double begin = readyAt + 2.0;
    for (int row = 1; row <= last; ++row) {
        begin += rows[static_cast<size_t>(row - 1)].TotalTime;
        EXPECT_NEAR(rowStarts[static_cast<size_t>(row)], begin, 2.5 * step) << "row " << row;
        begin = rowStarts[static_cast<size_t>(row)];
    }
    const auto* current = GamePlayController::CurrentMapStageEnemyData();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->EnemyCount, rows.back().EnemyCount);
    EXPECT_EQ(current->TotalTime, rows.back().TotalTime);

    // The match ran with the battle systems on in every frame, and is still running.
    EXPECT_EQ(framesOff, 0);
    EXPECT_EQ(systemFrames, frames);
    EXPECT_FALSE(UIEndGameController::Instance()->IsOpen());
    EXPECT_NEAR(GamePlayController::CurrentTime(), Engine::Time::TotalTime(), 1.0);

    // Leaving the battle scene: the controller goes, the systems stop and time runs at its normal pace.
    Engine::Time::SetTimeScale(0);
    controller->Destroy();
    app.Step(step);
    EXPECT_FALSE(GamePlayController::HasInstance());
    EXPECT_FALSE(GamePlaySystemGroup::Of(app.World()).Enabled);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    int afterwards = systemFrames;
    for (int i = 0; i < 30; ++i) app.Step(step);
    EXPECT_EQ(systemFrames, afterwards);
}

TEST_F(MatchScenario, AnEmptyFieldIsWonAsTheLastRowBeginsAndTheAppsEndRestoresTime) {
    ASSERT_TRUE(data.has_value());
    const int map = 0;
    // The shipped map's rows with no monsters and no bosses: the field stays empty all match.
    auto empty = std::make_shared<Vantor::Map::MapDataSO>(*data->Maps);
    for (auto& row : empty->MapDatas[map].MapStageEnemiesData) row.EnemyCount = 0;
    empty->MapDatas[map].MapStageBossesData.clear();
    data->Maps = empty;
    const auto& rows = data->Maps->MapDatas[map].MapStageEnemiesData;
    ASSERT_GE(rows.size(), 2u);
    const int last = static_cast<int>(rows.size()) - 1;
    {
        Engine::App app;
        const float step = app.Config().FixedStep;
        int systemFrames = 0;
        StartMatch(app, map, systemFrames);
        auto& panel = *UIEndGameController::Instance();
        int frames = 0;
        const int limit = static_cast<int>(200.0f / step);
        int stageAtWin = -1;
        while (!panel.IsOpen() && frames < limit) {
            int before = GamePlayController::CurrentStage();
            app.Step(step);
            ++frames;
            if (panel.IsOpen()) stageAtWin = before;
        }
        ASSERT_TRUE(panel.IsOpen());
        EXPECT_TRUE(panel.IsWin());
        // Won in the very frame the last row began, not a row earlier.
        EXPECT_EQ(stageAtWin, last - 1);
        EXPECT_EQ(GamePlayController::CurrentStage(), last);
        EXPECT_EQ(panel.OpenCount(), 1);
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
        EXPECT_FALSE(GamePlaySystemGroup::Of(app.World()).Enabled);
        EXPECT_EQ(UIMapController::IndexMapUnlock, map + 1);

        int atWin = systemFrames;
        for (int i = 0; i < 60; ++i) app.Step(step);
        EXPECT_EQ(systemFrames, atWin);  // the battle stays frozen behind the end panel
        EXPECT_EQ(GamePlayController::CurrentStage(), last);
    }
    // The app's end took the battle scene with it: the controller's last step put time back to normal.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(GamePlayController::HasInstance());
}

}  // namespace
