/*
 * Works out the data and config folders from environment variables and creates folders on request.
 * Asking for a path touches no disk, so a caller must run EnsureDir before writing there.
 */
#include "engine/device/DevicePaths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// XDG says relative values are invalid and must be ignored.
std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    if (!path.is_absolute()) return {};
    return path;
}

std::filesystem::path Resolve(const char* xdgName, const char* homeSuffix, const char* fallback) {
    std::filesystem::path base = FromEnv(xdgName);
    if (base.empty()) {
        std::filesystem::path home = FromEnv("HOME");
        // Relative to the working directory, and used without the "vantor" subfolder.
        if (home.empty()) return std::filesystem::path(fallback);
        base = home / homeSuffix;
    }
    // With HOME=/home/u and no XDG_DATA_HOME, the data folder is /home/u/.local/share/vantor.
    return base / "vantor";
}

}  // namespace

std::filesystem::path DevicePaths::DataDir() {
    return Resolve("XDG_DATA_HOME", ".local/share", ".vantor-data");
}

std::filesystem::path DevicePaths::ConfigDir() {
    return Resolve("XDG_CONFIG_HOME", ".config", ".vantor-config");
}

bool DevicePaths::EnsureDir(const std::filesystem::path& dir) {
    std::error_code error;
    // A folder that already exists is no error, so repeated calls succeed.
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("Cannot create folder {}: {}", dir.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace Engine
