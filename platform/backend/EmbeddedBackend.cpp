/*
 * Runs the whole backend inside the game process: Transport hands each call straight to the
 * BackendService, with no network between. The service sits on an SQLite store, and the fault
 * switch inside the same service also decides what IsReachable reports.
 */
#include "platform/backend/EmbeddedBackend.h"

#include "engine/core/Log.h"
#include "platform/backend/SqliteBackendStore.h"

namespace Platform::Backend {

namespace {

std::shared_ptr<BackendStore> OpenOrMemory(const std::filesystem::path& file) {
    try {
        return std::make_shared<SqliteBackendStore>(file);
    } catch (const StoreError& e) {
        // Only a StoreError leads to the in-memory store; other exceptions go to the caller.
        Engine::Log::Error("The backend's store cannot be opened ({}); this run keeps it in memory", e.what());
        return std::make_shared<SqliteBackendStore>(std::filesystem::path());
    }
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(const std::filesystem::path& file)
    : _service(std::make_shared<BackendService>(OpenOrMemory(file))) {}

EmbeddedBackend::EmbeddedBackend(std::shared_ptr<BackendService> service) : _service(std::move(service)) {}

// Done here because _service and this Transport are gone once the base destructor runs.
EmbeddedBackend::~EmbeddedBackend() { StopWorker(); }

bool EmbeddedBackend::IsReachable() const { return !_service->Faults().IsOffline(); }

ServiceResponse EmbeddedBackend::Transport(const std::string& method, const std::string& ticket,
                                           const std::string& body) {
    return _service->Handle(method, ticket, body);
}

}  // namespace Platform::Backend
