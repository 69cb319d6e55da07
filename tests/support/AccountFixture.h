#pragma once
// A headless app on an embedded backend in a temporary data folder, with the backend manager and the
// loading overlay that the framework's account screens run against.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/ui/LoadingOverlayTemplates.h"
#include "game/core/ui/UILoadingMN.h"
#include "platform/backend/BackendClient.h"
#include "tests/platform/backend/BackendTestSupport.h"
#include "tests/support/BackendSandbox.h"

class AccountFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _sandbox = std::make_unique<TestSupport::BackendSandbox>();
        Service = _sandbox->Service;
        App = std::make_unique<Engine::App>();
    }
    void TearDown() override {
        App.reset();
        Engine::Time::SetTimeScale(1);
        _sandbox.reset();
    }

    // The framework managers as under the init object: they outlive scene loads.
    void CreateManagers(Core::PlayFab::PlayFabMN::Settings settings = {}) {
        Core::Loading::RegisterLoadingOverlayTemplates();
        App->GetRuntime().Instantiate("Managers", [settings](Engine::Node& n) {
            n.AddBehaviour<Core::PlayFab::PlayFabMN>(settings)->SetDestroyOnLoad(false);
            Engine::Node* overlay = n.GetRuntime().CreateNode("Overlay", &n);
            auto* loading = n.AddBehaviour<Core::Loading::UILoadingMN>();
            loading->SetDestroyOnLoad(false);
            loading->PanelLoading = Engine::Ref<Engine::Node>(overlay);
            overlay->SetActive(false);
        });
        Step();
    }
    bool OverlayShown() {
        auto loading = Core::Loading::UILoadingMN::Instance();
        return loading && loading->PanelLoading && loading->PanelLoading->ActiveSelf();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) App->Step(0.02f);
    }
    // Frames until `done` holds, letting the backend's thread answer; false after a generous bound.
    bool StepUntil(const std::function<bool()>& done) {
        return TestSupport::StepUntil([this] { App->Step(0.0f); }, done);
    }

    // The records the backend keeps for the player of the current (or last) login.
    std::map<std::string, Platform::Backend::UserDataRecord> Stored() {
        auto& client = Platform::Backend::BackendClient::Default();
        if (client.IsClientLoggedIn()) _playerId = client.PlayerId();
        return Service->Store().GetUserData(_playerId, {}, false);
    }

    std::shared_ptr<Platform::Backend::BackendService> Service;
    std::unique_ptr<Engine::App> App;

private:
    std::unique_ptr<TestSupport::BackendSandbox> _sandbox;
    std::string _playerId;
};
