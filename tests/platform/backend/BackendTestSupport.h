#pragma once
// Test helpers for the backend: a temporary folder, main-loop pumping and a service with quick hashing.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/SqliteBackendStore.h"

namespace BackendTest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::random_device random;
        _path = std::filesystem::temp_directory_path() / ("vantor-backend-test-" + std::to_string(random()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Runs main-loop actions until `done` holds; false when it still does not after a generous bound (a hung
// call), so a fault fails the test instead of hanging it.
inline bool PumpUntil(const std::function<bool()>& done, int maxMilliseconds = 20000) {
    for (int waited = 0; waited < maxMilliseconds; ++waited) {
        Engine::MainThreadQueue::RunPending();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

inline std::shared_ptr<Platform::Backend::BackendService> MakeService(
    const std::filesystem::path& file = {},
    Platform::Backend::BackendLimits limits = Platform::Backend::BackendLimits::ForTests()) {
    return std::make_shared<Platform::Backend::BackendService>(
        std::make_shared<Platform::Backend::SqliteBackendStore>(file), limits);
}

}  // namespace BackendTest
