#pragma once
// One app of the maker's catalogue: its name (also how the running app finds itself), its two store pages,
// its icon's address, and version texts the panel carries without using.
#include <string>

#include "engine/core/Json.h"

namespace Core::AllGame {

struct GameInfo {
    std::string Name;
    std::string LinkCHPlay;    // store page on Android
    std::string LinkAppStore;  // store page on iOS
    std::string LinkIcon;
    std::string Version;
    int VersionAssetBundle = 0;
};
VANTOR_JSON(GameInfo, Name, LinkCHPlay, LinkAppStore, LinkIcon, Version, VersionAssetBundle)

}  // namespace Core::AllGame
