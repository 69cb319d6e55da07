#pragma once
// A logged-in player with the test item catalogue, on an embedded backend or on the same service over HTTP
// on 127.0.0.1 (the test's parameter), with seeded bot players to rank against.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiTestDriver.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/HttpBackendClient.h"
#include "tests/game/main/equipment/EquipmentFixture.h"

namespace LeaderboardTest {

enum class Transport { Embedded, Http };

inline std::string TransportName(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Http ? "Http" : "Embedded";
}

class LeaderboardFixture : public EquipmentTest::EquipmentFixture, public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        if (GetParam() == Transport::Http) {
            _server = std::make_unique<Platform::Backend::BackendServer>(Service, 2);
            ASSERT_TRUE(_server->Start("127.0.0.1", 0));
            Platform::Backend::BackendClient::SetDefault(std::make_unique<Platform::Backend::HttpBackendClient>(
                "http://127.0.0.1:" + std::to_string(_server->Port())));
        }
        Engine::Canvas::SetScreenSize({0, 0});
        Driver = std::make_unique<Engine::UiTestDriver>(*App);
    }
    void TearDown() override {
        Driver.reset();
        EquipmentFixture::TearDown();
        if (_server) _server->Stop();
    }

    // A public record of another player, as that player's own game would have written it.
    void WritePublic(const std::string& playerId, const std::string& key, const std::string& text) {
        Service->Store().UpdateUserData(playerId, {{key, {text, Platform::Backend::UserDataPermission::Public}}}, {},
                                        Engine::Time::UtcNow());
    }
    std::string MyId() { return Platform::Backend::BackendClient::Default().PlayerId(); }

    std::unique_ptr<Engine::UiTestDriver> Driver;

private:
    std::unique_ptr<Platform::Backend::BackendServer> _server;
};

}  // namespace LeaderboardTest
