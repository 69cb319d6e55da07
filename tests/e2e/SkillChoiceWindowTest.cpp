// The level-up choice in the game's real window (Xvfb when there is no display): the battle scene opens the
// choice for the hero, the three cards are drawn with their icons, and a mouse click on a card picks it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "WindowInput.h"
#include "engine/app/App.h"
#include "engine/app/DefaultWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/gameplay/BattleData.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/MatchSetup.h"
#include "game/gameplay/player/PlayerDataController.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillPanelTemplates.h"
#include "game/gameplay/skill/UISkillsController.h"

using namespace Engine;
using namespace WindowTest;
using namespace Vantor;

TEST(SkillChoiceWindow, AClickOnACardPicksItsSkillAndClosesTheChoice) {
    auto data = GamePlay::BattleData::Load();
    ASSERT_TRUE(data.has_value());
    AppConfig config;
    config.Headless = false;
    App app(config);
    if (!app.IsReady()) GTEST_SKIP() << "no window or GL context here (see the log)";
    UiSystem::Install(app);
    GamePlay::MatchSetup::Build(app.GetRuntime(), *data);
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);

    // The hero's entity once built, at battle level 3; then one level-up choice.
    auto* heroData = GamePlay::GamePlayController::PlayerDataController();
    ASSERT_NE(heroData, nullptr);
    for (int i = 0; i < 120 && heroData->PlayerEntity == Ecs::Entity{}; ++i) app.Step(1.0f / 60.0f);
    Ecs::Entity hero = heroData->PlayerEntity;
    ASSERT_NE(hero, Ecs::Entity{});
    heroData->Level = 3;
    auto panel = Skill::UISkillsController::Instance();
    ASSERT_TRUE(panel);
    panel->OpenPanel();
    for (int i = 0; i < 3; ++i) app.Step(1.0f / 60.0f);
    ASSERT_TRUE(panel->IsPanelOpen());
    Skill::UISkillDetail* card = panel->UiSkillDetails[0].Get();
    ASSERT_TRUE(card->GetNode().ActiveSelf());
    Skill::SkillBuffer offered = card->Skill;
    EXPECT_FALSE(card->TxtName->Content.empty());
    EXPECT_FALSE(card->TxtDescription->Content.empty());

    auto toWindow = [](glm::vec2 canvas) {
        glm::vec2 screen = Canvas::CanvasToScreen(canvas);
        return std::pair{int(screen.x), int(screen.y)};
    };
    UiRect cardRect = card->GetNode().GetBehaviour<RectTransform>()->WorldRect();
    UiRect iconRect = card->UiSkill->ImgIcon->GetNode().GetBehaviour<RectTransform>()->WorldRect();
    auto before = SavedFrame(app, "vantor_skill_choice");
    ASSERT_TRUE(before);
    // The card's plain background in its top-left corner, away from its texts and icon; the icon's middle.
    auto [bx, by] = toWindow({cardRect.Min.x + 12, cardRect.Max.y - 12});
    auto [ix, iy] = toWindow(iconRect.Center());
    Rgb background = At(*before, bx, by);
    EXPECT_LT(background.DistanceTo({41, 51, 76}), 30);
    EXPECT_GT(At(*before, ix, iy).DistanceTo(background), 40);

    auto [x, y] = toWindow(cardRect.Center());
    Click(app, x, y);
    app.Step(1.0f / 60.0f);

    EXPECT_FALSE(panel->IsPanelOpen());
    EXPECT_EQ(panel->QuantityUpgradeSkill(), 1);
    auto owned = Skill::SkillMN::GetOwnerSkills(hero);
    EXPECT_NE(std::find(owned.begin(), owned.end(), offered), owned.end());
    auto after = SavedFrame(app, "vantor_skill_choice");
    ASSERT_TRUE(after);
    EXPECT_GT(At(*after, bx, by).DistanceTo(background), 30);  // the card is gone
}
