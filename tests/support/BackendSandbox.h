#pragma once
// A device of the game's own for one test: a temporary data folder (device storage, device id) and an
// embedded backend service the game's client talks to; everything is put back at the end.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/device/DeviceId.h"
#include "engine/device/KeyValueStore.h"
#include "platform/backend/EmbeddedBackend.h"
#include "tests/platform/backend/BackendTestSupport.h"

namespace TestSupport {

class BackendSandbox {
public:
    BackendSandbox() {
        Engine::MainThreadQueue::Clear();
        const char* old = std::getenv("XDG_DATA_HOME");
        _oldDataHome = old ? old : "";
        setenv("XDG_DATA_HOME", _dir.Path().c_str(), 1);
        Engine::DeviceId::Reset();
        Engine::DeviceId::SetOverride("");
        Engine::KeyValueStore::OpenDefault(_dir.Path() / Engine::KeyValueStore::FILE_NAME);
        Service = BackendTest::MakeService();
        ConnectClient();
    }
    ~BackendSandbox() {
        Platform::Backend::BackendClient::SetDefault(nullptr);
        Engine::MainThreadQueue::Clear();
        Engine::KeyValueStore::CloseDefault();
        if (_oldDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", _oldDataHome.c_str(), 1);
        Engine::DeviceId::Reset();
    }
    BackendSandbox(const BackendSandbox&) = delete;
    BackendSandbox& operator=(const BackendSandbox&) = delete;

    // A fresh game client on the service (as a new start of the app has).
    void ConnectClient() {
        Platform::Backend::BackendClient::SetDefault(
            std::make_unique<Platform::Backend::EmbeddedBackend>(Service));
    }

    const std::filesystem::path& Folder() const { return _dir.Path(); }

    std::shared_ptr<Platform::Backend::BackendService> Service;

private:
    BackendTest::TempDir _dir;
    std::string _oldDataHome;
};

// Runs `step` (one frame) until `done` holds, giving the backend's thread a moment between frames; false
// when it still does not after `maxFrames`.
inline bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace TestSupport
