#include "engine/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace Engine {

std::filesystem::path Assets::DataDir() {
    const char* overridden = std::getenv("VANTOR_DATA_DIR");
    if (overridden != nullptr && *overridden != '\0') return overridden;
#ifdef VANTOR_DATA_DIR
    return VANTOR_DATA_DIR;
#else
    return "data";
#endif
}

std::optional<std::string> Assets::LoadText(std::string_view name) {
    std::filesystem::path relative(name);
    bool plain = !name.empty() && relative.is_relative();
    for (const auto& part : relative) {
        if (part == "..") plain = false;
    }
    if (!plain) {
        Log::Error("Data asset name is not a plain name: \"{}\"", name);
        return std::nullopt;
    }
    if (!relative.has_extension()) relative += ".json";
    std::filesystem::path file = DataDir() / relative;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Data asset {} cannot be read", file.string());
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Data asset {} cannot be read", file.string());
        return std::nullopt;
    }
    return text;
}

}  // namespace Engine
