/*
 * Steps an App frame by frame to check two things: that InitMN creates its managers in order and
 * loads the next scene after its wait, and that SceneMN loads scenes with or without the overlay.
 * StartUp holds the App and records the frame number of each build of Next; its Boot must run
 * before the checks, since it registers and builds the Init scene. SceneLoads builds on it, adding
 * the scene and overlay managers and a wait too long to interfere. Managers note their creation in
 * a global list, which each fixture clears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/mn/InitMN.h"
#include "game/core/mn/SceneMN.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/core/ui/UILoadingMN.h"

using namespace Engine;
using Core::Init::InitMN;
using Core::Loading::TypeLoading;
using Core::Loading::UILoadingMN;
using Core::Scenes::SceneMN;

namespace {

// Global because the managers are created by the runtime and have no way to reach the fixture.
std::vector<std::string> g_created;

// Two managers: the second checks that the first exists when it is created.
class FirstMN : public Core::DesignPattern::Singleton<FirstMN> {
protected:
    void Awake() override {
        Singleton::Awake();
        g_created.push_back("First");
    }
};

class SecondMN : public Core::DesignPattern::Singleton<SecondMN> {
protected:
    void Awake() override {
        Singleton::Awake();
        g_created.push_back(FirstMN::HasInstance() ? "Second after First" : "Second alone");
    }
};

Prefab Manager(const char* name, std::function<void(Node&)> build) {
    return {name, std::move(build)};
}

class StartUp : public ::testing::Test {
protected:
    StartUp() {
        g_created.clear();
        // Building the scene is what adds an entry, so the vector's size counts completed loads
        // rather than requests.
        runtime().RegisterScene(
            {"Next", "Scenes/Next", [this](Runtime&) { loadedAt.push_back(Time::FrameCount()); }});
    }

    // The first scene: an init object that survives loads, with the given managers and wait.
    void Boot(std::vector<Prefab> managers, float wait) {
        runtime().RegisterScene(
            {"Init", "Scenes/Init", [managers, wait](Runtime& rt) {
                 rt.Instantiate("Init", [&](Node& n) {
                     n.AddBehaviour<InitMN>(managers, "Scenes/Next", wait)->SetDestroyOnLoad(false);
                 });
             }});
        runtime().LoadSceneAsync("Init");
        Step();  // the init scene is built at the end of this frame
        // The frame that built Init. Later frame numbers are compared with this one, which keeps
        // the checks independent of where the counter began.
        bootFrame = Time::FrameCount();
    }

    Runtime& runtime() { return app.GetRuntime(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app.Step(0.1f);
    }

    App app;
    std::vector<int64_t> loadedAt;
    int64_t bootFrame = 0;
};

}  // namespace

TEST_F(StartUp, ManagersAreCreatedInListOrderAndDuplicatesRemoveThemselves) {
    Boot({Manager("First", [](Node& n) { n.AddBehaviour<FirstMN>(); }),
          Manager("Second", [](Node& n) { n.AddBehaviour<SecondMN>(); }),
          Manager("First again", [](Node& n) { n.AddBehaviour<FirstMN>(); })},
         5.0f);
    // The third entry shows that a duplicate does run its Awake before it goes.
    EXPECT_EQ(g_created, (std::vector<std::string>{"First", "Second after First", "First"}));
    Node* init = runtime().Find("Init");
    ASSERT_NE(init, nullptr);
    // The removal takes effect by the end of a frame. Then two children are left, and Instance
    // still points to the first node, not to the duplicate.
    Step();
    EXPECT_EQ(init->ChildCount(), 2u);
    EXPECT_EQ(FirstMN::Instance()->GetNode().Name(), "First");
    EXPECT_TRUE(SecondMN::Instance()->GetNode().IsChildOf(*init));
}

TEST_F(StartUp, TheNextSceneLoadsAfterTheWaitAndTheManagersSurviveIt) {
    Boot({Manager("First", [](Node& n) { n.AddBehaviour<FirstMN>(); })}, 0.5f);
    Step(4);  // 0.4 s of the wait
    EXPECT_TRUE(loadedAt.empty());
    // Covers the last 0.1 s of the wait and the frames the load itself needs.
    Step(3);
    ASSERT_EQ(loadedAt.size(), 1u);
    EXPECT_TRUE(runtime().IsActiveScene("Next"));
    EXPECT_TRUE(InitMN::HasInstance());
    EXPECT_TRUE(FirstMN::HasInstance());
    // Two more seconds must not bring a second load: the wait fires once, though InitMN is still
    // alive.
    Step(20);
    EXPECT_EQ(loadedAt.size(), 1u);
}

TEST_F(StartUp, WithNoWaitTheSceneLoadsRightAfterTheFirstFrame) {
    Boot({}, 0.0f);
    Step();  // the init object's first frame starts the wait
    EXPECT_TRUE(loadedAt.empty());
    Step();  // the wait is over: the load is asked for (the engine builds it at the end of the next frame)
    EXPECT_TRUE(loadedAt.empty());
    Step();
    ASSERT_EQ(loadedAt.size(), 1u);
    // Frame 1 after the boot starts the wait, frame 2 asks for the load and frame 3 builds the
    // scene.
    EXPECT_EQ(loadedAt[0], bootFrame + 3);
}

TEST_F(StartUp, ANewWaitReplacesTheRunningOne) {
    Boot({}, 1.0f);
    Step(6);  // first frame + 0.5 s
    // Called with half of the first wait gone; the new second counts from here, not from the
    // start.
    InitMN::Instance()->SetTimeWait(1.0f);
    // 0.7 s into the new wait. Had the old one still been running, it would have ended at 1.0 s
    // and its load would be visible by now.
    Step(7);  // past the first wait's end
    EXPECT_TRUE(loadedAt.empty());
    // Brings the new wait to 1.2 s, enough for its end and the load. The 20 frames after that rule
    // out a second load from the replaced wait.
    Step(5);
    EXPECT_EQ(loadedAt.size(), 1u);
    Step(20);
    EXPECT_EQ(loadedAt.size(), 1u);
}

namespace {

class SceneLoads : public StartUp {
protected:
    SceneLoads() {
        // Registered before Boot, so the template named in TypeLoadings exists by the time an
        // overlay is asked for.
        Core::UI::PanelTemplates::Register("Overlay", {"Overlay", [](Node&) {}});
        Boot({Manager("SceneMN", [](Node& n) { n.AddBehaviour<SceneMN>(); }),
              Manager("UILoadingMN",
                      [](Node& n) {
                          n.AddBehaviour<Canvas>();
                          Node* panel = Ui::CreateRect(n, "Panel", {540, 960});
                          panel->SetActive(false);
                          auto* loading = n.AddBehaviour<UILoadingMN>();
                          loading->PanelLoading = Ref<Node>(panel);
                          loading->Data.TypeLoadings = {{TypeLoading::SceneLoading, "Overlay"}};
                      })},
             100.0f);
        // A null result is not checked here, because a fatal gtest assertion cannot be used in a
        // constructor; the test does it.
        panel = runtime().Find("Init/UILoadingMN/Panel");
    }
    // The templates are registered statically, not in the App, and would carry over into later
    // tests.
    ~SceneLoads() override { Core::UI::PanelTemplates::Clear(); }
    Node* panel = nullptr;
};

}  // namespace

TEST_F(SceneLoads, TheOverlayShowsBeforeTheLoadOnlyWhenAsked) {
    ASSERT_NE(panel, nullptr);
    auto plain = SceneMN::LoadSceneAsync("Scenes/Next");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(plain->IsDone());
    // Two frames are enough for a load, whichever way it was asked for.
    Step(2);
    EXPECT_TRUE(plain->IsDone());

    auto covered = SceneMN::LoadSceneAsync("Scenes/Next", TypeLoading::SceneLoading);
    EXPECT_TRUE(panel->ActiveSelf());
    // The one entry is from the plain load: showing the panel happens inside the call, building
    // the scene does not.
    EXPECT_TRUE(loadedAt.size() == 1u);  // the load itself comes later
    EXPECT_EQ(UILoadingMN::Instance()->CurrentTypeLoading(), TypeLoading::SceneLoading);
    Step(2);
    EXPECT_TRUE(covered->IsDone());
    EXPECT_TRUE(panel->ActiveSelf());  // the new scene closes it, not the load
}

TEST_F(SceneLoads, ALoadAskedByNameCompletesLikeOneAskedByPath) {
    auto byName = SceneMN::LoadSceneAsync("Next");
    EXPECT_FALSE(byName->IsDone());
    Step(2);
    EXPECT_TRUE(runtime().IsActiveScene("Next"));
    EXPECT_TRUE(byName->IsDone());
    EXPECT_FALSE(byName->Failed());

    auto unknown = SceneMN::LoadSceneAsync("Nowhere");
    // An unknown scene is settled at once, done and failed together, so code waiting for IsDone
    // does not hang; it has to look at Failed to tell the cases apart.
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_TRUE(unknown->Failed());
}
