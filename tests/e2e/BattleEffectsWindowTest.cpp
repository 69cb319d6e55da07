// A match in a real window with a lightning strike and a poison zone beside the hero: both show in the saved
// frame, each as one instanced draw of the effects atlas.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ecs/Transform.h"
#include "engine/app/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/ui/UiSystem.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/AoeZoneComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/BattleView.h"
#include "game/gameplay/gameplay/GamePlaySystemGroup.h"
#include "game/gameplay/gameplay/LightningSystem.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/gameplay/RendererSystem.h"
#include "game/gameplay/skill/SkillMN.h"
#include "platform/rig/CharacterRig.h"
#include "tests/e2e/WindowInput.h"

using namespace Engine;
using namespace WindowTest;
using namespace Vantor::GamePlay;

// Compares two saved frames of a match that is held still, one taken before the effects are added
// and one after. The effects are placed on opposite sides of the hero, so each half of the picture
// vouches for one of them, and the draw list shows how they were batched.
TEST(BattleEffectsWindow, ALightningStrikeAndAPoisonZoneShowBesideTheHero) {
    // The variable is set only around the load and removed before the assertion, so a failed load
    // does not leave it set for later tests in the process.
    setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
    Assets::ClearCache();
    auto data = BattleData::Load();
    unsetenv("VANTOR_DATA_DIR");
    ASSERT_TRUE(data.has_value());
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    BattleView::Install(app);
    Platform::Rig::CharacterRig::InstallDrawing(app);
    UiSystem::Install(app);
    // A fixed seed, set before the match is built, keeps the random draws from changing between
    // runs.
    Random::InitState(5);
    MatchSetup::Build(app.GetRuntime(), *data);
    const float step = app.Config().FixedStep;
    for (int i = 0; i < int(1.0f / step); ++i) app.Step(step);
    // Only the culling runs from here, so nothing but the two effects changes the picture.
    auto& group = GamePlaySystemGroup::Of(app.World());
    for (const auto& system : group.Systems())
        system->Enabled = dynamic_cast<RendererSystem*>(system.get()) != nullptr;
    // One step with the other systems already off, so the first frame is drawn under the same
    // conditions as the second.
    app.Step(step);
    auto before = SavedFrame(app, "vantor_effects_before");

    Ecs::World& world = app.World();
    const Ecs::Entity hero = Vantor::Skill::SkillMN::PlayerEntity();
    ASSERT_FALSE(hero.IsNull());
    // The position is copied, so both effects are placed from the same point whatever the later
    // entity changes do.
    const Ecs::float3 at = world.GetComponent<Ecs::LocalTransform>(hero).Position;
    Core::ECS::EntityManagerEntityWriter writer(world);
    LightningSystem::CreateLighting(writer, TypePrefab::LightningBig, at + Ecs::float3(-1.2f, 0.3f, 0), 1.0f,
                                    TypeCreature::Monster, StatusComponent{}, 1.0f);
    PrefabComponent zone;
    ASSERT_TRUE(PrefabController::TryGetPrefabComponent(TypePrefab::PoisonZone, zone));
    const Ecs::Entity poison = world.Instantiate(zone.Prefab);
    // Rotation and scale come from the prefab's entry; only the position is chosen here, 1.2 to
    // the right of the hero and 0.6 below, against 1.2 to the left for the strike.
    world.AddComponent(poison, Ecs::LocalTransform{at + Ecs::float3(1.2f, -0.6f, 0), zone.Rotation, zone.Scale});
    world.AddComponent(poison, AoeZoneComponent{{}, 1.0f, 1.0f, 0.0f, 1.0f, TypeCreature::Monster,
                                                TypePrefab::PoisonZone});
    world.AddComponent(poison, RendererComponent::Default());
    app.Step(step);
    app.Step(step);
    auto after = SavedFrame(app, "vantor_effects_after");
    // Both frames are checked before the loops below dereference them.
    ASSERT_TRUE(before && after);

    // Counts instanced draws whose material name contains "effects". Exactly two are expected: a
    // missing effect would give fewer, and an effect split over several draws would give more.
    int effectDraws = 0;
    const auto& list = app.GetRenderer().Draws();
    for (const auto& command : list.Commands())
        effectDraws += command.Kind == DrawKind::Instanced && command.Material &&
                       command.Material->Name().find("effects") != std::string::npos;
    EXPECT_EQ(effectDraws, 2);
    // Pixels changed left of the hero (the strike) and right of it (the zone).
    const int w = app.Width(), h = app.Height();
    int left = 0, right = 0;
    // Samples every second pixel of every second row in the middle half of the height; in a 960
    // pixel high window that is rows 240 to 718.
    for (int y = h / 4; y < 3 * h / 4; y += 2)
        for (int x = 0; x < w; x += 2) {
            // Leaves out a band around the centre, where the hero stands, so changes there count
            // for neither side. At a width of 540 the columns from 231 to 309 are skipped.
            if (std::abs(x - w / 2) < 40) continue;
            // The colour must differ by more than 40, so slight differences between the frames are
            // not counted.
            const bool changed = At(*before, x, y).DistanceTo(At(*after, x, y)) > 40;
            (x < w / 2 ? left : right) += changed;
        }
    // These are samples, one for each four pixels, so more than 50 means roughly 200 changed
    // pixels on that side.
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
}
