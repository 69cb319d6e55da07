// A shipped map played headless to its end through the app's own frame: monsters strike the hero, the
// hero's arrows kill them, they die with their payout, numbers float over the hits and coins are drawn
// in one instanced draw per kind. A hero strong enough clears the map and wins; a frail one dies and
// loses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <glm/geometric.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ecs/Query.h"
#include "ecs/Transform.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CoinComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/base/TextDameSpawnComponent.h"
#include "game/gameplay/endgame/UIEndGameController.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/gameplay/pickup/PickupComponent.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillManaConversionSystem.h"

using namespace Vantor;
using GamePlay::GamePlayController;

namespace {

class FullMatchScenario : public ::testing::Test {
protected:
    std::optional<GamePlay::BattleData> data;
    // Most instanced draws of one material seen in a single frame, and frames in which any was drawn.
    int maxGlyphDraws = 0, maxCoinDraws = 0, framesWithNumbers = 0, framesWithCoins = 0;
    bool sawNumberEntity = false;

    void SetUp() override {
        setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
        Engine::Assets::ClearCache();
        data = GamePlay::BattleData::Load();
        unsetenv("VANTOR_DATA_DIR");
        Engine::Random::InitState(21);
        Map::UIMapController::IndexCurrentMap = 0;
        Map::UIMapController::IndexMapUnlock = 0;
    }
    void TearDown() override {
        Engine::Assets::ClearCache();
        Engine::Time::SetTimeScale(1);
        Map::UIMapController::IndexCurrentMap = 0;
        Map::UIMapController::IndexMapUnlock = 0;
    }

    // Runs frames until the end panel opens or `limit` seconds of frames have passed; `shape` changes the
    // hero's stats once its entity exists, then `onHero` (when given) runs once; `eachFrame` runs after every
    // frame. Returns the panel.
    EndGame::UIEndGameController& Play(Engine::App& app, float limit, void (*shape)(GamePlay::StatusComponent&),
                                       const std::function<void(Engine::App&)>& eachFrame = {},
                                       void (*onHero)() = nullptr) {
        const float step = app.Config().FixedStep;
        GamePlay::BattleView::Install(app);
        GamePlay::MatchSetup::Build(app.GetRuntime(), *data);
        auto heroes =
            app.World().Query().All<GamePlay::PlayerTagComponent, GamePlay::StatusComponent>().Build();
        auto numbers = app.World().Query().All<GamePlay::TextDameSpawnComponent>().Build();
        bool shaped = false;
        auto panel = EndGame::UIEndGameController::Instance();
        for (int i = 0; i < int(limit / step) && !(panel.IsAlive() && panel->IsOpen()); ++i) {
            app.Step(step);
            panel = EndGame::UIEndGameController::Instance();
            if (!shaped && !heroes.IsEmpty()) {
                heroes.ForEach<GamePlay::StatusComponent>(shape);
                shaped = true;
                if (onHero) onHero();
            }
            sawNumberEntity = sawNumberEntity || !numbers.IsEmpty();
            CountDraws(app);
            if (eachFrame) eachFrame(app);
        }
        EXPECT_TRUE(panel.IsAlive());
        return *panel;
    }
    void CountDraws(Engine::App& app) {
        int glyphs = 0, coins = 0;
        for (const auto& command : app.GetRenderer().Draws().Commands()) {
            if (command.Kind != Engine::DrawKind::Instanced || !command.Material) continue;
            if (command.Material->Name() == "glyphs_damage") ++glyphs;
            if (command.Material->Name() == "coins") ++coins;
        }
        maxGlyphDraws = std::max(maxGlyphDraws, glyphs);
        maxCoinDraws = std::max(maxCoinDraws, coins);
        framesWithNumbers += glyphs > 0;
        framesWithCoins += coins > 0;
    }
};

}  // namespace

TEST_F(FullMatchScenario, AStrongHeroClearsTheFirstMapAndWins) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    const auto& rows = data->Maps->MapDatas[0].MapStageEnemiesData;
    int beforeLast = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) beforeLast += rows[r].EnemyCount;

    auto& panel = Play(app, 400.0f, [](GamePlay::StatusComponent& s) {
        s.CurrentStatus.Damage = s.MaxStatus.Damage = 1e5f;
        s.CurrentStatus.AttackSpeed = s.MaxStatus.AttackSpeed = 8;
        s.CurrentStatus.Range = s.MaxStatus.Range = 12;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e7f;
    });
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.IsWin());
    EXPECT_EQ(panel.OpenCount(), 1);
    EXPECT_GE(GamePlayController::CurrentStage(), int(rows.size()) - 1);  // the last row has begun
    EXPECT_LE(GamePlayController::CurrentQuantityMonsters(), 0);
    // Every monster of the rows before the last died and paid out (the last row ends on its first gap).
    EXPECT_GT(GamePlayController::CurrentQuantityKillMonsters(), beforeLast);
    EXPECT_GT(GamePlayController::RewardExp(), 0.0f);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(GamePlay::GamePlaySystemGroup::Of(app.World()).Enabled);

    EXPECT_TRUE(sawNumberEntity);
    EXPECT_GT(framesWithNumbers, 0);
    EXPECT_GT(framesWithCoins, 0);  // coins lie round the kills
    EXPECT_LE(maxGlyphDraws, 12);   // one draw per glyph kind
    EXPECT_LE(maxCoinDraws, 2);     // one per coin kind
}

TEST_F(FullMatchScenario, AHeroWithEveryHeroSkillPlaysTheMapAgainstSkilledMonstersToItsEnd) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    auto& panel = Play(
        app, 400.0f,
        [](GamePlay::StatusComponent& s) {
            s.CurrentStatus.Damage = s.MaxStatus.Damage = 1e5f;
            s.CurrentStatus.AttackSpeed = s.MaxStatus.AttackSpeed = 8;
            s.CurrentStatus.Range = s.MaxStatus.Range = 12;
            s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e7f;
            s.CurrentStatus.Mp = s.MaxStatus.Mp = 100;
        },
        {},
        [] {
            for (const auto& entry : Skill::SkillMN::GetSkillDataSo().SkillDatas)
                if (GamePlay::HasAny(entry.Value.TypeOwnerSkill, GamePlay::TypeCreature::Player))
                    Skill::SkillMN::IncreasePlayerSkillLevel(entry.Key, 1);
            float cooldown = 0;
            Skill::SkillManaConversionSystem::Conversion(cooldown);
        });
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.IsWin());
    int heroSkills = 0;
    for (const auto& entry : Skill::SkillMN::GetSkillDataSo().SkillDatas)
        heroSkills += GamePlay::HasAny(entry.Value.TypeOwnerSkill, GamePlay::TypeCreature::Player);
    EXPECT_EQ(int(Skill::SkillMN::GetPlayerOwnerSkills().size()), heroSkills);
    // The kill drive raised the hero's damage with every kill, split copies included.
    auto heroes = app.World().Query().All<GamePlay::PlayerTagComponent, GamePlay::StatusComponent>().Build();
    heroes.ForEach<const GamePlay::StatusComponent>(
        [](const GamePlay::StatusComponent& s) { EXPECT_GT(s.CurrentStatus.Damage, 1e5f); });
}

TEST_F(FullMatchScenario, AFrailHeroIsStruckDownAndLoses) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    auto& panel = Play(app, 200.0f, [](GamePlay::StatusComponent& s) {
        s.CurrentStatus.Damage = s.MaxStatus.Damage = 0;  // never kills
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1;
        s.CurrentStatus.RegenerationHp = 0;
        s.CurrentStatus.Blocking = 0;
    });
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_FALSE(panel.IsWin());
    EXPECT_EQ(GamePlayController::CurrentQuantityKillMonsters(), 0);
    const auto* hero = GamePlayController::PlayerDataController();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsDie());
    EXPECT_TRUE(sawNumberEntity);  // the blows that struck it down showed
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
}

// The first map places a pickup every second stage near the hero. Each one set down beside the hero flies
// to it and is collected; the creatures are drawn instanced, one draw per kind on screen.
TEST_F(FullMatchScenario, PickupsOnTheirStagesAreCollectedWhenTheHeroIsNear) {
    ASSERT_TRUE(data.has_value());
    Engine::App app;
    int seen = 0, maxCreatureDraws = 0, framesWithCreatures = 0;
    auto pickups = app.World().Query().All<Pickup::PickupComponent, Ecs::LocalTransform>().Build();
    auto heroes = app.World().Query().All<GamePlay::PlayerTagComponent, Ecs::LocalTransform>().Build();
    auto& panel = Play(app, 400.0f, [](GamePlay::StatusComponent& s) {
        s.CurrentStatus.Damage = s.MaxStatus.Damage = 1e5f;
        s.CurrentStatus.AttackSpeed = s.MaxStatus.AttackSpeed = 8;
        s.CurrentStatus.Range = s.MaxStatus.Range = 12;
        s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e7f;
    }, [&](Engine::App& app) {
        Ecs::float3 hero(0.0f);
        heroes.ForEach<const Ecs::LocalTransform>([&](const Ecs::LocalTransform& t) { hero = t.Position; });
        pickups.ForEach<const Pickup::PickupComponent, Ecs::LocalTransform>(
            [&](const Pickup::PickupComponent&, Ecs::LocalTransform& t) {
                if (glm::distance(t.Position, hero) > 0.6f) {
                    ++seen;
                    t.Position = hero + Ecs::float3(0.5f, 0, 0);
                }
            });
        int creatures = 0;
        for (const auto& command : app.GetRenderer().Draws().Commands())
            creatures += command.Kind == Engine::DrawKind::Instanced && command.Material &&
                         command.Material->Name().rfind("monsters_", 0) == 0 && command.Chunk == 0;
        maxCreatureDraws = std::max(maxCreatureDraws, creatures);
        framesWithCreatures += creatures > 0;
    });
    ASSERT_TRUE(panel.IsOpen());
    EXPECT_TRUE(panel.IsWin());
    const int stages = GamePlayController::CurrentStage();
    // Stages 2, 4, ... place one each; all but one placed as the match ends are collected.
    EXPECT_LE(seen, stages / 2);
    EXPECT_GE(seen - pickups.Count(), std::max(1, stages / 2 - 1));
    EXPECT_GT(framesWithCreatures, 0);
    EXPECT_LE(maxCreatureDraws, int(data->Monsters->MonstersData.size()));
}

// The same run seed and the same (no) input give the same match: kills, gold, stage and every creature's
// place, to the bit, in two matches played one after the other in one run.
TEST_F(FullMatchScenario, TheSameSeedReplaysTheSameMatch) {
    ASSERT_TRUE(data.has_value());
    struct Outcome {
        int Kills = 0, Gold = 0, Stage = 0, Alive = 0;
        std::vector<float> Places;
        bool operator==(const Outcome&) const = default;
    };
    auto playOnce = [&] {
        Engine::Random::SetRunSeed(77);
        Engine::App app;
        Play(app, 45.0f, [](GamePlay::StatusComponent& s) {
            s.CurrentStatus.Damage = s.MaxStatus.Damage = 60;
            s.CurrentStatus.Hp = s.MaxStatus.Hp = 1e6f;
        });
        Outcome out{GamePlayController::CurrentQuantityKillMonsters(), GamePlayController::Gold(),
                    GamePlayController::CurrentStage(), GamePlayController::CurrentQuantityMonsters(), {}};
        auto creatures = app.World().Query().All<Ecs::LocalTransform, GamePlay::StatusComponent>().Build();
        creatures.ForEach<const Ecs::LocalTransform>([&](const Ecs::LocalTransform& t) {
            out.Places.insert(out.Places.end(), {t.Position.x, t.Position.y, t.Position.z});
        });
        return out;
    };
    const Outcome first = playOnce();
    const Outcome second = playOnce();
    EXPECT_GT(first.Kills, 0) << "the replay should cover a real fight";
    EXPECT_GT(first.Places.size(), 3u);
    EXPECT_EQ(first.Kills, second.Kills);
    EXPECT_EQ(first.Gold, second.Gold);
    EXPECT_EQ(first.Stage, second.Stage);
    EXPECT_EQ(first.Alive, second.Alive);
    EXPECT_TRUE(first.Places == second.Places) << "creature positions differ between the two runs";
}
