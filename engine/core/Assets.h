#pragma once
// Reads the game's data assets (JSON tables under data/) by name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Data-asset files. The folder is the build's data/ folder unless the VANTOR_DATA_DIR environment
// variable names another one.
class Assets {
public:
    static std::filesystem::path DataDir();
    // The text of data asset `name` ("items" or "items.json"). Logs and returns nothing when the name is not
    // a plain relative name inside the data folder or the file cannot be read.
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace Engine
