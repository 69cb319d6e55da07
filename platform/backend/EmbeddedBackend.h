#pragma once
// EmbeddedBackend: the backend service in this process, over an SQLite file in the player's data folder.
// The default backend of the game; tests give it their own service to inject faults and read the store.
#include <filesystem>
#include <memory>

#include "platform/backend/BackendClient.h"

namespace Platform::Backend {

class EmbeddedBackend : public BackendClient {
public:
    static constexpr const char* FILE_NAME = "backend.sqlite";

    // Opens (or creates) the store file. A file that cannot be opened is logged and a store in memory serves
    // this run instead.
    explicit EmbeddedBackend(const std::filesystem::path& file);
    explicit EmbeddedBackend(std::shared_ptr<BackendService> service);
    ~EmbeddedBackend() override;

    bool IsReachable() const override;
    BackendService& Service() { return *_service; }

protected:
    ServiceResponse Transport(const std::string& method, const std::string& ticket, const std::string& body) override;

private:
    std::shared_ptr<BackendService> _service;
};

}  // namespace Platform::Backend
