/*
 * Follows prefab templates from authoring to lookup. Authoring nodes bake their data into hidden
 * template entities with one record each, and the registry collects those records over the next
 * frames, after which it is ready and the static lookups succeed. Looks such as mesh and material
 * come straight from the authored asset and need no baking. The two paths also fail differently: a
 * record lookup returns false, while a look lookup throws.
 */
#include "game/gameplay/gameplay/PrefabController.h"

#include <gtest/gtest.h>

#include "ecs/Transform.h"
#include "game/gameplay/gameplay/TemplateComponents.h"
#include "tests/game/gameplay/MatchFixture.h"

using namespace MatchTest;
using Vantor::GamePlay::PrefabAuthoring;
using Vantor::GamePlay::PrefabComponent;
using Vantor::GamePlay::PrefabController;
using Vantor::GamePlay::TemplateData;
using Vantor::GamePlay::TypePrefab;

namespace {

class PrefabControllerTest : public MatchFixture {
protected:
    PrefabController* registry = nullptr;

    // Gold is authored here but never baked by this helper, which lets tests tell the two sources
    // apart: its mesh is found while its record is not.
    void MakeRegistry() {
        auto templates = std::make_shared<Vantor::GamePlay::PrefabTemplatesSO>();
        TemplateData coin;
        coin.Mesh = "quad";
        coin.Material = "coins";
        templates->ByKey[TypePrefab::Gold] = coin;
        runtime->Instantiate("Registry", [&](Engine::Node& n) {
            registry = n.AddBehaviour<PrefabController>();
            registry->SetPrefabs(templates);
        });
    }
    // Each call adds one node, so calling it twice with the same key gives two competing
    // templates.
    void Author(TypePrefab key, TemplateData data) {
        runtime->Instantiate(std::string(Name(key)), [&](Engine::Node& n) {
            auto* a = n.AddBehaviour<PrefabAuthoring>();
            a->TypePrefab = key;
            a->Prefab = std::move(data);
        });
    }
};

}  // namespace

TEST_F(PrefabControllerTest, LookupsFailQuietlyUntilTheBakedTemplatesAreCollected) {
    PrefabComponent record;
    EXPECT_FALSE(PrefabController::TryGetPrefabComponent(TypePrefab::Empty, record));  // no registry yet
    MakeRegistry();
    // Extra frames alone don't make the registry ready. It waits until at least one record exists,
    // and a failed lookup leaves a null prefab and zero numbers in the record.
    Frames(5);
    EXPECT_FALSE(PrefabController::IsReady());  // nothing baked: it keeps waiting
    EXPECT_FALSE(PrefabController::TryGetPrefabComponent(TypePrefab::Empty, record));
    EXPECT_TRUE(record.Prefab.IsNull());
    EXPECT_EQ(record.Scale, 0.0f);
    EXPECT_EQ(record.Pivot, Ecs::float2(0.0f));

    TemplateData empty;
    // This template lists a LocalTransform and the next one lists no components, so the checks
    // below can show that baking adds a transform just where one is asked for.
    empty.Components = {{"LocalTransform", Engine::Json::Value::object()}};
    Author(TypePrefab::Empty, empty);
    TemplateData strike;
    strike.Scale = 1.5f;
    strike.Position = {1, 2, 0};
    strike.ParticleDuration = 0.75f;
    // The pivot in the record is the sprite's pivot in pixels divided by its size: 40 / 80 = 0.5
    // and 0 / 200 = 0, the middle of the bottom edge.
    strike.Sprite = Vantor::GamePlay::TemplateSprite{"effects", "lightning_big_0", 80, 200, 40, 0};
    Author(TypePrefab::LightningBig, strike);
    Frames(3);

    ASSERT_TRUE(PrefabController::IsReady());
    EXPECT_TRUE(log.Contains("Bake Empty"));
    EXPECT_TRUE(log.Contains("Bake LightningBig"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "PrefabSystem initialized with 2 entries."));
    EXPECT_EQ(registry->Count(), 2u);

    ASSERT_TRUE(PrefabController::TryGetPrefabComponent(TypePrefab::Empty, record));
    EXPECT_EQ(record.TypePrefab, TypePrefab::Empty);
    EXPECT_EQ(record.Pivot, Ecs::float2(0.5f, 0.5f));  // no sprite: the centre
    EXPECT_EQ(record.VfxDuration, 0.0f);               // no particles
    EXPECT_EQ(record.Scale, 1.0f);
    // The template is hidden from queries and instantiates with its components.
    EXPECT_TRUE(world.HasComponent<Ecs::Template>(record.Prefab));
    // The template does have a LocalTransform, yet the query counts 0. Its copy is counted, so
    // instantiating must not carry the template mark over.
    EXPECT_EQ(world.Query().All<Ecs::LocalTransform>().Build().Count(), 0);
    Ecs::Entity copy = world.Instantiate(record.Prefab);
    EXPECT_TRUE(world.HasComponent<Ecs::LocalTransform>(copy));
    EXPECT_EQ(world.Query().All<Ecs::LocalTransform>().Build().Count(), 1);

    ASSERT_TRUE(PrefabController::TryGetPrefabComponent(TypePrefab::LightningBig, record));
    EXPECT_EQ(record.Pivot, Ecs::float2(0.5f, 0.0f));
    EXPECT_EQ(record.VfxDuration, 0.75f);
    EXPECT_EQ(record.Scale, 1.5f);
    // Scale and position are kept in the record itself, so they are available even though this
    // template has no transform.
    EXPECT_EQ(record.Position, Ecs::float3(1, 2, 0));
    EXPECT_FALSE(world.HasComponent<Ecs::LocalTransform>(record.Prefab));  // none listed, none given

    // Being ready doesn't mean that each authored key has a record. Gold has a look in the asset
    // but no baked template, so callers still have to check the result.
    EXPECT_FALSE(PrefabController::TryGetPrefabComponent(TypePrefab::Gold, record));  // not baked
}

TEST_F(PrefabControllerTest, TheLastBakedTemplateOfAKeyWinsAndLaterOnesAreNotSeen) {
    MakeRegistry();
    TemplateData first, second, late;
    first.Scale = 1;
    second.Scale = 2;
    late.Scale = 3;
    Author(TypePrefab::Arrow, first);
    Author(TypePrefab::Arrow, second);
    // Both Arrow templates must be baked before the registry collects. The second replaces the
    // first under the same key, which is why the log reports 1 entry and not 2.
    Frames(3);
    PrefabComponent record;
    ASSERT_TRUE(PrefabController::TryGetPrefabComponent(TypePrefab::Arrow, record));
    EXPECT_EQ(record.Scale, 2.0f);
    EXPECT_TRUE(log.Contains("PrefabSystem initialized with 1 entries."));
    // Collection happens once. A template baked after the registry is ready is never looked up, so
    // templates have to be in the scene from the start.
    Author(TypePrefab::Blade, late);
    Frames(2);
    EXPECT_FALSE(PrefabController::TryGetPrefabComponent(TypePrefab::Blade, record));
}

TEST_F(PrefabControllerTest, AuthoredLooksByKeyAndMissingKeysThrow) {
    // A missing registry and a missing key throw the same exception type, so a caller can't tell
    // them apart by type.
    EXPECT_THROW(PrefabController::GetMesh(TypePrefab::Gold), std::out_of_range);  // no registry
    MakeRegistry();
    // No frame has run since the registry was made, so looks are usable before IsReady turns true.
    EXPECT_EQ(PrefabController::GetMesh(TypePrefab::Gold), "quad");
    EXPECT_EQ(PrefabController::GetMaterial(TypePrefab::Gold), "coins");
    EXPECT_EQ(PrefabController::GetPrefab(TypePrefab::Gold).Material, "coins");
    EXPECT_THROW(PrefabController::GetMesh(TypePrefab::Exp), std::out_of_range);
    EXPECT_THROW(PrefabController::GetMaterial(TypePrefab::TextDame), std::out_of_range);
    EXPECT_THROW(PrefabController::GetPrefab(TypePrefab::Monster), std::out_of_range);
}

TEST_F(PrefabControllerTest, TheShippedTemplatesBakeIntoOneRecordPerKey) {
    setenv("VANTOR_DATA_DIR", VANTOR_DATA_DIR, 1);
    // Without this, templates cached by an earlier test could be returned instead of the shipped
    // ones.
    Engine::Assets::ClearCache();
    auto templates = Engine::Assets::Load<Vantor::GamePlay::PrefabTemplatesSO>("templates");
    unsetenv("VANTOR_DATA_DIR");
    ASSERT_NE(templates, nullptr);
    runtime->Instantiate("Registry", [&](Engine::Node& n) {
        n.AddBehaviour<PrefabController>()->SetPrefabs(templates);
        // Makes the authoring for the whole asset at once, as the scene needs it, instead of one
        // Author call per key.
        PrefabAuthoring::CreateAll(n, *templates);
    });
    Frames(3);
    ASSERT_TRUE(PrefabController::IsReady());
    EXPECT_TRUE(log.Contains("PrefabSystem initialized with 28 entries."));
    for (const auto& [key, name] : Vantor::GamePlay::TYPE_PREFAB_NAMES) {
        PrefabComponent record;
        // Goes through the full list of key names, so a key added there without a shipped template
        // fails here. None is the one key that must have no record.
        EXPECT_EQ(PrefabController::TryGetPrefabComponent(key, record), key != TypePrefab::None) << name;
    }
    // The instanced drawing finds its meshes and materials.
    for (TypePrefab key : {TypePrefab::Exp, TypePrefab::Gold, TypePrefab::TextDame, TypePrefab::Monster}) {
        EXPECT_FALSE(PrefabController::GetMesh(key).empty());
        EXPECT_FALSE(PrefabController::GetMaterial(key).empty());
    }
}

TEST_F(PrefabControllerTest, ATemplateThatFailsToBakeLeavesNothingBehind) {
    // The component writer always throws, which stands for bad data met in the middle of a bake.
    // This test doesn't take the registration back, hence a name that real templates won't use.
    Vantor::GamePlay::TemplateComponents::Register(
        "BrokenForTest", [](Ecs::World&, Ecs::Entity, const TemplateData&, const Engine::Json::Value&) {
            throw std::invalid_argument("cannot be written");
        });
    TemplateData broken;
    // A valid component is listed beside the broken one, so the bake may already have written to
    // its entity when it fails. That entity has to be removed again.
    broken.Components = {{"LocalTransform", Engine::Json::Value::object()},
                         {"BrokenForTest", Engine::Json::Value::object()}};
    size_t before = world.EntityCount();
    EXPECT_THROW(PrefabAuthoring::Bake(world, TypePrefab::Blade, broken), std::invalid_argument);
    // The count is compared with the one taken before the bake, so any leftover entity shows,
    // whatever components it has.
    EXPECT_EQ(world.EntityCount(), before);
    EXPECT_EQ(world.Query().All<Ecs::LocalTransform>().Build().Count(), 0);  // no stray half-template
    EXPECT_EQ(world.Query().All<PrefabComponent>().Build().Count(), 0);      // and no record of it
    EXPECT_FALSE(log.Contains("Bake Blade"));

    // Through the scene it is a logged fault; the registry goes on with the templates that baked.
    MakeRegistry();
    // The broken template comes before a good one, so the test fails if one bad bake stops those
    // after it.
    Author(TypePrefab::Blade, broken);
    Author(TypePrefab::Empty, TemplateData{});
    Frames(3);
    ASSERT_TRUE(PrefabController::IsReady());
    PrefabComponent record;
    EXPECT_FALSE(PrefabController::TryGetPrefabComponent(TypePrefab::Blade, record));
    EXPECT_TRUE(PrefabController::TryGetPrefabComponent(TypePrefab::Empty, record));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cannot be written"));
}
