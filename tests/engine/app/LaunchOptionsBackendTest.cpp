/*
 * Checks that the parser takes a backend address and a device id, and that each refused command
 * line yields one exact message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/LaunchOptions.h"

using Engine::LaunchOptions;

TEST(LaunchOptionsBackend, TheBackendAddressAndTheDeviceId) {
    std::string error;
    std::vector<const char*> good = {"--backend", "http://127.0.0.1:8080", "--device-id", "second-instance"};
    auto options = LaunchOptions::Parse(good, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->Backend, "http://127.0.0.1:8080");
    EXPECT_EQ(options->DeviceId, "second-instance");

    const std::pair<std::vector<const char*>, const char*> bad[] = {
        {{"--backend", "127.0.0.1:8080"}, "--backend takes http://HOST:PORT, got '127.0.0.1:8080'"},
        {{"--backend", "http://"}, "--backend takes http://HOST:PORT, got 'http://'"},
        {{"--backend"}, "--backend needs a value: http://HOST:PORT"},
        {{"--device-id", "--headless"}, "--device-id takes an id of 1 to 100 characters, got '--headless'"},
    };
    for (const auto& [args, message] : bad) {
        error.clear();
        EXPECT_FALSE(LaunchOptions::Parse(args, error)) << message;
        EXPECT_EQ(error, message);
    }
}
