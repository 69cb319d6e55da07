/*
 * Runs the whole start-up path in one App: Init creates the managers and waits 0.5 s, Loading runs
 * BootController, and Main runs HubController. The boot controller opens the overlay and, 0.3 s
 * later, asks SceneMN for Main; the hub's Start closes the overlay again. Scenes, managers and
 * templates are registered before the first step, and time moves in steps of 0.1 s, so the checks
 * between the frame counts depend on those waits. The managers hang under the Init object, which
 * survives both loads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/core/mn/InitMN.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/sound/SoundMN.h"
#include "game/core/ui/LoadingOverlayTemplates.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/core/ui/UILoadingMN.h"

using namespace Engine;
using Core::Loading::TypeLoading;
using Core::Loading::UILoadingMN;

namespace {

// Kept outside the controller because the Loading scene has been replaced by the time the test
// asks whether the load is done.
std::shared_ptr<AsyncOperation> g_mainLoad;

// The boot scene's controller: covers the screen, then moves on to the hub.
class BootController : public Behaviour {
protected:
    void Start() override {
        UILoadingMN::OpenLoading();
        Invoke(
            [] {
                g_mainLoad = Core::Scenes::SceneMN::LoadSceneAsync("Scenes/Main", TypeLoading::SceneLoading);
            },
            0.3f);
    }
};

// The hub's controller: uncovers the screen once it is up.
class HubController : public Behaviour {
protected:
    void Start() override { UILoadingMN::CloseLoading(); }
};

// The list order is the creation order. Each entry builds its own node under Init, which is why
// the panel is later found at Init/UILoadingMN/Panel.
std::vector<Prefab> FrameworkManagers() {
    return {{"SceneMN", [](Node& n) { n.AddBehaviour<Core::Scenes::SceneMN>(); }},
            {"UILoadingMN",
             [](Node& n) {
                 n.AddBehaviour<Canvas>()->SortOrder = 100;
                 Node* panel = Ui::CreateRect(n, "Panel", {540, 960});
                 // Hidden at the start, so that an active panel later proves that OpenLoading
                 // showed it.
                 panel->SetActive(false);
                 n.AddBehaviour<UILoadingMN>()->PanelLoading = Ref<Node>(panel);
             }},
            {"SoundMN", [](Node& n) { n.AddBehaviour<Core::Sound::SoundMN>(); }}};
}

}  // namespace

TEST(BootFlow, BootWaitsThenLoadsTheNextScenesWithTheOverlayAndTheirMusic) {
    Audio::UseSilent();
    App app;
    UiSystem::Install(app);
    Tweens::Install(app);
    Core::Loading::RegisterLoadingOverlayTemplates();
    Runtime& runtime = app.GetRuntime();
    runtime.RegisterScene({"Init", "Scenes/Init", [](Runtime& rt) {
                               rt.Instantiate("Init", [](Node& n) {
                                   n.AddBehaviour<Core::Init::InitMN>(FrameworkManagers(), "Scenes/Loading",
                                                                      0.5f)
                                       ->SetDestroyOnLoad(false);
                               });
                           }});
    runtime.RegisterScene({"Loading", "Scenes/Loading",
                           [](Runtime& rt) { rt.CreateNode("Boot")->AddBehaviour<BootController>(); }});
    runtime.RegisterScene({"Main", "Scenes/Main", [](Runtime& rt) {
                               Node* canvas = Ui::CreateCanvas(rt, "Canvas");
                               Ui::CreateButton(*canvas, "Play", "Play", {200, 80});
                               rt.CreateNode("Hub")->AddBehaviour<HubController>();
                           }});
    runtime.LoadSceneAsync("Init");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.Step(0.1f);
    };

    // The first frame builds Init and the second starts its wait, so after four frames the 0.5 s
    // are not over.
    frames(4);
    EXPECT_TRUE(runtime.IsActiveScene("Init"));
    frames(4);
    ASSERT_TRUE(runtime.IsActiveScene("Loading"));
    frames(1);  // the boot controller's first frame
    Node* panel = runtime.Find("Init/UILoadingMN/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    Node* overlay = UILoadingMN::Instance()->CurrentLoading();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(Audio::Silent()->Looping(MixerChannel::Music), "BgLoading");
    // The overlay is drawn on top of everything.
    bool coverDrawn = false;
    // Looks for the overlay's text among the commands of the last frame: an active panel alone
    // would not prove that anything was drawn.
    for (const auto& draw : UiSystem::DrawList().Commands())
        coverDrawn = coverDrawn || (draw.Kind == UiDrawKind::Text && draw.Text == "Loading...");
    EXPECT_TRUE(coverDrawn);

    // Three steps use up the 0.3 s of the Invoke; the rest leave room for the load and for the
    // hub's Start.
    frames(6);
    ASSERT_TRUE(runtime.IsActiveScene("Main"));
    ASSERT_TRUE(g_mainLoad);
    EXPECT_TRUE(g_mainLoad->IsDone());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(UILoadingMN::Instance()->CurrentLoading(), overlay);  // kept for the next time
    EXPECT_EQ(Audio::Silent()->Looping(MixerChannel::Music), "BgMain");
    // The managers came along.
    EXPECT_TRUE(Core::Sound::SoundMN::HasInstance());
    EXPECT_TRUE(Core::Scenes::SceneMN::HasInstance());

    // The handle is a global and would outlive the local App, so it is let go while the runtime
    // still exists.
    g_mainLoad.reset();
    Core::UI::PanelTemplates::Clear();
    Audio::Shutdown();
}
