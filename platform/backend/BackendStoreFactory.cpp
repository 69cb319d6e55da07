/*
 * Chooses the store implementation by the URL's case-sensitive prefix and gives the caller sole
 * ownership; any other text, even an empty one, ends in StoreError.
 */
#include "platform/backend/BackendStore.h"
#include "platform/backend/PostgresBackendStore.h"
#include "platform/backend/SqliteBackendStore.h"

namespace Platform::Backend {

std::unique_ptr<BackendStore> OpenBackendStore(const std::string& url) {
    static constexpr std::string_view SQLITE = "sqlite:";
    if (url.rfind(SQLITE, 0) == 0) {
        // Everything after the colon is the path, unchanged: "sqlite:data/a.db" opens "data/a.db".
        std::string path = url.substr(SQLITE.size());
        if (path.empty()) throw StoreError("The sqlite: store needs a file path");
        return std::make_unique<SqliteBackendStore>(path);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresBackendStore>(url);
    }
    throw StoreError("A store URL is sqlite:PATH or postgresql://...");
}

}  // namespace Platform::Backend
