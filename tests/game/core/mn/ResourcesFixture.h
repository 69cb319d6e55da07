#pragma once
// A logged-in guest on an embedded backend with the resource managers over a table of the test's own, in a
// temporary data folder with a settable clock.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "game/core/mn/GameResourcesMN.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/main/VantorResourcesMN.h"
#include "tests/support/BackendSandbox.h"

namespace ResourcesTest {

using Core::GameResources::GameResourceInfo;
using Core::GameResources::GameResourcesData;
using Core::GameResources::GameResourcesMN;

// A template with the given key and tuning.
inline GameResourceInfo Template(const char* key, double init, double max = 0, double recoveryValue = 0,
                                 double recoveryRate = 0, double maxRecovery = 0) {
    GameResourceInfo info;
    info.Name = key;
    info.Key = key;
    info.InitValue = init;
    info.MaxValue = max;
    info.RecoveryValue = recoveryValue;
    info.RecoveryRate = recoveryRate;
    info.MaxValueRecovery = maxRecovery;
    return info;
}

// The six resources of the game: experience, level 0, gold, diamonds, energy recovering 1 per 300 s up to 30.
inline std::shared_ptr<GameResourcesData> GameTable() {
    auto data = std::make_shared<GameResourcesData>();
    data->GameResourceInfos = {Template("EXP", 0),
                               Template("LEVEL", 0),
                               Template("GOLD", 100),
                               Template("DIAMOND", 5),
                               Template("ENERGY", 10, 0, 1, 300, 30),
                               Template("ADS", 0)};
    data->ExpUpgradeLevels = {10, 20};
    data->LevelChangeMaxRecoveryEnergies = {{0, 20}, {1, 25}, {2, 30}};
    return data;
}

class ResourcesFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.1f;

    void SetUp() override {
        _sandbox = std::make_unique<TestSupport::BackendSandbox>();
        _app = std::make_unique<Engine::App>();
        Engine::Time::SetUtcNow(*Engine::Json::ParseDate("2026-05-01T12:00:00Z"));
    }

    void TearDown() override {
        _app.reset();
        _sandbox.reset();
        Engine::Time::UseRealClock();
        Engine::Time::SetTimeScale(1);
    }

    // Logs in as a guest, then brings up the resource managers over `data`; they load once logged in.
    void StartManagers(std::shared_ptr<GameResourcesData> data = GameTable()) {
        _data = data;
        _app->GetRuntime().Instantiate("PlayFabMN", [](Engine::Node& n) {
            Core::PlayFab::PlayFabMN::Settings settings;
            settings.IsAutoLogin = true;
            settings.IsSingleOnline = false;
            n.AddBehaviour<Core::PlayFab::PlayFabMN>(settings)->SetDestroyOnLoad(false);
        });
        ASSERT_TRUE(StepUntil([] {
            return Core::PlayFab::PlayFabMN::IsLogin() && !Core::PlayFab::PlayFabMN::GetName().empty();
        }));
        _app->GetRuntime().Instantiate("GameResourcesMN", [data](Engine::Node& n) {
            auto* resources = n.AddBehaviour<GameResourcesMN>();
            resources->Data = data;
            resources->SetDestroyOnLoad(false);
            n.AddBehaviour<Vantor::Main::VantorResourcesMN>(data);
        });
        Frames(2);
        ASSERT_EQ(GameResourcesMN::Instance()->GameResourceInfos().size(), data->GameResourceInfos.size());
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) _app->Step(FRAME);
    }

    bool StepUntil(const std::function<bool()>& done) {
        return TestSupport::StepUntil([this] { _app->Step(0.0f); }, done);
    }

    static GameResourceInfo& Info(const char* key) {
        GameResourceInfo* info = GameResourcesMN::GetGameResourceInfo(key);
        if (!info) throw std::runtime_error(std::string("no resource ") + key);
        return *info;
    }

    // The resource's record as the cache holds it, read back into a fresh object.
    static GameResourceInfo Cached(const char* key) {
        GameResourceInfo record;
        Engine::Json::FromText(Core::PlayFab::PlayFabMN::GetJsonUserData(key), record);
        return record;
    }

    // The records the backend keeps for the logged-in player.
    std::map<std::string, Platform::Backend::UserDataRecord> Stored() {
        const std::string player = Platform::Backend::BackendClient::Default().PlayerId();
        return _sandbox->Service->Store().GetUserData(player, {}, false);
    }

    static void AdvanceClock(double seconds) {
        Engine::Time::SetUtcNow(
            Engine::Time::UtcNow() +
            std::chrono::duration_cast<Engine::DateTime::duration>(std::chrono::duration<double>(seconds)));
    }

    std::unique_ptr<TestSupport::BackendSandbox> _sandbox;
    std::unique_ptr<Engine::App> _app;
    std::shared_ptr<GameResourcesData> _data;
};

}  // namespace ResourcesTest
