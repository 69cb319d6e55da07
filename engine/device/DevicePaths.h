#pragma once
// Where the game keeps its files on this device, following the XDG base directories.
#include <filesystem>

namespace Engine {

// The per-user data and config folders of the game. Read from the environment on every call, so tests
// can point them at a temporary folder by setting XDG_DATA_HOME / XDG_CONFIG_HOME.
class DevicePaths {
public:
    // $XDG_DATA_HOME/vantor, else $HOME/.local/share/vantor, else ./.vantor-data when neither is set.
    static std::filesystem::path DataDir();
    // $XDG_CONFIG_HOME/vantor, else $HOME/.config/vantor, else ./.vantor-config when neither is set.
    static std::filesystem::path ConfigDir();
    // Creates the folder and its parents when missing. Logs and returns false when it cannot.
    static bool EnsureDir(const std::filesystem::path& dir);
};

}  // namespace Engine
