/*
 * Turns the key enums into the exact texts used as backend keys, by indexing a name table with the
 * enum's number.
 */
#include "game/core/mn/PlayFabKeys.h"

#include <array>
#include <cstddef>

namespace Core::PlayFab {

namespace {

template <std::size_t N, typename E>
const char* Pick(const std::array<const char*, N>& names, E value) {
    // A negative value wraps to a huge index, so it gives the empty text just like one past the
    // end, such as 7 for UserData.
    auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : "";
}

}  // namespace

const char* NameOf(UserData key) {
    // The order must follow the enum's numbers: LevelInfos is 2 and so the third name.
    static constexpr std::array<const char*, 7> NAMES = {"PlayerSkinID", "Tutorials",  "LevelInfos", "IDItems",
                                                         "PlayerSkinInfo", "ActiveRule", "D6Rounds"};
    return Pick(NAMES, key);
}

const char* NameOf(TitleData key) { return Pick(std::array<const char*, 2>{"TopLevelInfos", "NetworkID"}, key); }

const char* NameOf(ExecuteCloudScript function) { return Pick(std::array<const char*, 1>{"SetTitleData"}, function); }

const char* NameOf(VirtualCurrency code) { return Pick(std::array<const char*, 3>{"GD", "DM", "EC"}, code); }

const char* NameOf(PlayerEvent event) {
    return Pick(std::array<const char*, 2>{"ButtonClicked", "ToggleClicked"}, event);
}

}  // namespace Core::PlayFab
