#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/UILoadingMN.h"
#include "game/core/ui/UIMessageMN.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameBootFixture.h"

using namespace Engine;

namespace {

class StartUp : public TestSupport::GameBootFixture {};

}  // namespace

// The game as it starts: the init scene brings up the framework managers, waits and moves on to the boot
// scene, whose music plays; the managers survive the load.
TEST_F(StartUp, TheInitSceneBringsUpTheManagersAndMovesOnToTheBootScene) {
    Boot();
    Runtime& runtime = App->GetRuntime();

    Driver->Step(5);
    EXPECT_TRUE(runtime.IsActiveScene("Init"));
    EXPECT_TRUE(Core::Scenes::SceneMN::HasInstance());
    EXPECT_TRUE(Core::Loading::UILoadingMN::HasInstance());
    EXPECT_TRUE(Core::UI::UIMessageMN::HasInstance());
    EXPECT_TRUE(Core::Sound::SoundMN::HasInstance());

    Driver->Step(10);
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
}
