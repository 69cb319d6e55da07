#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/core/ui/UIMessageMN.h"
#include "game/scenes/GameScenes.h"

using namespace Engine;

// The game as it starts: the init scene brings up the framework managers, waits and moves on to the boot
// scene, whose music plays; the managers survive the load.
TEST(StartUp, TheInitSceneBringsUpTheManagersAndMovesOnToTheBootScene) {
    App app;
    UiSystem::Install(app);
    Tweens::Install(app);
    Runtime& runtime = app.GetRuntime();
    Vantor::Scenes::RegisterScenes(runtime);
    runtime.LoadSceneAsync(Vantor::Scenes::INIT);

    for (int i = 0; i < 5; ++i) app.Step(0.1f);
    EXPECT_TRUE(runtime.IsActiveScene("Init"));
    EXPECT_TRUE(Core::Scenes::SceneMN::HasInstance());
    EXPECT_TRUE(Core::Loading::UILoadingMN::HasInstance());
    EXPECT_TRUE(Core::UI::UIMessageMN::HasInstance());
    EXPECT_TRUE(Core::Sound::SoundMN::HasInstance());

    for (int i = 0; i < 10; ++i) app.Step(0.1f);
    ASSERT_TRUE(runtime.IsActiveScene(Vantor::Scenes::LOADING));
    EXPECT_TRUE(Core::Sound::SoundMN::HasInstance());
    ASSERT_NE(Audio::Silent(), nullptr);
    EXPECT_EQ(Audio::Silent()->Looping(MixerChannel::Music), "BgLoading");

    // A message can be shown over the boot scene and closed with its button.
    Core::UI::UIMessageMN::ShowMessage("Hello");
    Node* panel = runtime.Find("Init/UIMessageMN/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    Core::UI::UIMessageMN::CloseMessage();
    EXPECT_FALSE(panel->ActiveSelf());
    Core::UI::PanelTemplates::Clear();
}
