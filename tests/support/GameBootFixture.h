#pragma once
// The whole game booted headless for one test, as a fresh start of the app on a device of its own: the
// sandboxed backend, the app with the UI test driver and tweens, the game's scenes loaded from the init
// scene. Widgets are found by path and clicked and typed into through the driver. The game state the
// screens keep between starts (hub start-up, equipment, chosen map, tutorial steps, badges, time scale) is
// put back before and after each test, so a later test in the same process (a match played without the
// hub) does not inherit the player's gear.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/core/ui/PanelTemplates.h"
#include "game/gameplay/map/UIMapController.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/hub/MainController.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/tutorial/UITutorialController.h"
#include "game/scenes/AccountScenes.h"
#include "game/scenes/GameScenes.h"
#include "platform/backend/BackendClient.h"
#include "tests/support/BackendSandbox.h"

namespace TestSupport {

class GameBootFixture : public ::testing::Test {
protected:
    // The app's version, which the backend asks for as its minimum too.
    static constexpr const char* APP_VERSION = "1.0.4";

    // `frameSeconds`: the length of one frame the driver steps.
    explicit GameBootFixture(float frameSeconds = 0.1f) : _frameSeconds(frameSeconds) {}

    void SetUp() override {
        ResetGameState();
        Engine::DeviceInfo::SetAppVersion(APP_VERSION);
        Service->AdminSetTitleData("VERSION", std::string("\"") + APP_VERSION + "\"");
    }
    void TearDown() override {
        Stop();
        Core::UI::PanelTemplates::Clear();
        Engine::DeviceInfo::Reset();
        ResetGameState();
    }

    // Starts the game from its first scene, as a fresh process on this device would (a running one stops
    // first).
    void Boot() {
        Stop();
        Sandbox.ConnectClient();
        App = std::make_unique<Engine::App>();
        Driver = std::make_unique<Engine::UiTestDriver>(*App, _frameSeconds);
        Engine::Tweens::Install(*App);
        Vantor::Scenes::RegisterScenes(App->GetRuntime());
        App->GetRuntime().LoadSceneAsync(Vantor::Scenes::INIT);
    }
    // Boots and waits on the login scene, its overlay gone.
    void BootToLogin() {
        Boot();
        ASSERT_TRUE(StepUntil([&] { return InScene(Vantor::Scenes::LOGIN) && !OverlayShown(); }));
    }
    // Closes the app as the process's end would; the device and the backend stay.
    void Stop() {
        Driver.reset();
        App.reset();
        Platform::Backend::BackendClient::SetDefault(nullptr);
        Engine::MainThreadQueue::Clear();
    }

    // Driver frames until `done` holds, letting the backend's thread answer; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 5000) {
        return TestSupport::StepUntil([this] { Driver->Step(); }, done, maxFrames);
    }

    bool InScene(const char* path) const { return App->GetRuntime().IsActiveScene(path); }
    bool OverlayShown() const {
        Engine::Node* panel = Find("Init/UILoadingMN/Panel");
        return panel && panel->ActiveSelf();
    }
    // On the hub with the loading overlay gone.
    bool InHub() const { return InScene(Vantor::Scenes::MAIN) && !OverlayShown(); }
    Engine::Node* Find(const char* path) const { return App->GetRuntime().Find(path); }
    bool Shown(const char* path) const {
        Engine::Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    // The text of the label at `path`, or a "<missing ...>" that fails any check on it.
    std::string TextOf(const char* path) const {
        Engine::Node* node = Find(path);
        auto* text = node ? node->GetBehaviour<Engine::Text>() : nullptr;
        return text ? text->Content : "<missing " + std::string(path) + ">";
    }

    BackendSandbox Sandbox;
    std::shared_ptr<Platform::Backend::BackendService>& Service = Sandbox.Service;
    std::unique_ptr<Engine::App> App;
    std::unique_ptr<Engine::UiTestDriver> Driver;

private:
    static void ResetGameState() {
        Vantor::Main::MainController::UnInit();
        Vantor::Equipment::UIEquipmentController::EquipmentItems.clear();
        Vantor::Equipment::UIEquipmentController::InventoryItems.clear();
        Vantor::Equipment::UIEquipmentController::EquipmentProperties.clear();
        Vantor::Equipment::UIEquipmentController::ShowEquipmentItems.clear();
        Vantor::Map::UIMapController::IndexCurrentMap = 0;
        Vantor::Map::UIMapController::IndexMapUnlock = 0;
        Vantor::Tutorial::UITutorialController::TutorialsDone.clear();
        Vantor::Notification::NotificationMN::Reset();
        Engine::Time::SetTimeScale(1);
    }

    float _frameSeconds;
};

}  // namespace TestSupport
