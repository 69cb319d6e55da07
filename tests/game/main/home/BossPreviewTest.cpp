// The home screen's boss preview on the generated creature art: its animations and their lengths, looping and
// holding, turning round, and skeleton data it does not have.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/main/home/BossPreview.h"

using namespace Engine;
using Vantor::Main::BossPreview;

namespace {

class BossPreviewTest : public ::testing::Test {
protected:
    BossPreview& Make(const std::string& skeletonData) {
        Node* canvas = Ui::CreateCanvas(app.GetRuntime(), "Canvas");
        Node* node = Ui::CreateRect(*canvas, "Boss", {180, 180});
        Image* body = Ui::CreateImage(*node, "Body", {180, 180});
        Image* shadow = Ui::CreateImage(*node, "Shadow", {120, 40});
        auto* boss = node->AddBehaviour<BossPreview>();
        boss->ImgBody = Ref<Image>(body);
        boss->ImgShadow = Ref<Image>(shadow);
        boss->SkeletonDataAsset = skeletonData;
        return *boss;
    }
    void Advance(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += STEP) app.Step(STEP);
    }
    static constexpr float STEP = 1.0f / 16.0f;
    App app;
};

}  // namespace

TEST_F(BossPreviewTest, ItPlaysTheCreaturesWalkAttackAndIdleFrames) {
    BossPreview& boss = Make("boss_boss_ogre");
    ASSERT_TRUE(boss.Initialize());
    EXPECT_EQ(boss.CurrentAnimation(), "Idle");
    EXPECT_EQ(boss.ImgBody->Sprite, "monsters_boss_ogre");
    EXPECT_EQ(boss.ImgShadow->Cell, "shadow");
    // The lengths by exact name: 6 walk and 4 attack frames at 8 a second; other spellings have none.
    EXPECT_FLOAT_EQ(*boss.FindAnimationDuration("Walk"), 0.75f);
    EXPECT_FLOAT_EQ(*boss.FindAnimationDuration("Attack"), 0.5f);
    EXPECT_FALSE(boss.FindAnimationDuration("attack"));

    boss.SetAnimation(0, "Walk", true);
    EXPECT_EQ(boss.CurrentCell(), "walk_0");
    Advance(0.25f);
    EXPECT_EQ(boss.CurrentCell(), "walk_2");
    Advance(0.75f);  // a whole loop later
    EXPECT_EQ(boss.CurrentCell(), "walk_2");

    // A one-off animation holds its last frame.
    boss.SetAnimation(0, "Attack", false);
    Advance(2.0f);
    EXPECT_EQ(boss.CurrentCell(), "attack_3");
    EXPECT_EQ(boss.ImgBody->Cell, "attack_3");

    // Unknown names and tracks change nothing.
    boss.SetAnimation(0, "Dance", true);
    boss.SetAnimation(1, "Walk", true);
    EXPECT_EQ(boss.CurrentAnimation(), "Attack");

    boss.Turn();
    EXPECT_TRUE(boss.ImgBody->FlipX);
    boss.Turn();
    EXPECT_FALSE(boss.ImgBody->FlipX);
}

TEST_F(BossPreviewTest, SkeletonDataThatIsNotThereShowsNothing) {
    for (const char* name : {"", "boss_", "boss_dragon", "ogre"}) {
        SCOPED_TRACE(name);
        BossPreview& boss = Make(name);
        EXPECT_FALSE(boss.Initialize());
        EXPECT_FALSE(boss.ImgBody->GetNode().ActiveSelf());
        EXPECT_FALSE(boss.FindAnimationDuration("Walk"));
        boss.SetAnimation(0, "Walk", true);
        EXPECT_EQ(boss.CurrentAnimation(), "");
        app.Step(STEP);
    }
}
