#pragma once
// TypeSound: the game's own sound ids. The sound manager plays them by member name, so each member needs a
// row of that id in data/sounds.json.
#include <array>
#include <string_view>
#include <utility>

namespace Vantor::GamePlay {

enum class TypeSound {
    Click = 0,
    BgMain = 1,
    BgGamePlay = 2,
    BgLoading = 3,
    ShootArrow = 4,
    Lightning = 5,
    GoldCollect = 6,
    ExpCollect = 7,
};

// Every member with its name, in value order.
inline constexpr std::array<std::pair<TypeSound, std::string_view>, 8> TYPE_SOUND_NAMES = {{
    {TypeSound::Click, "Click"},
    {TypeSound::BgMain, "BgMain"},
    {TypeSound::BgGamePlay, "BgGamePlay"},
    {TypeSound::BgLoading, "BgLoading"},
    {TypeSound::ShootArrow, "ShootArrow"},
    {TypeSound::Lightning, "Lightning"},
    {TypeSound::GoldCollect, "GoldCollect"},
    {TypeSound::ExpCollect, "ExpCollect"},
}};

// The member name the sound manager plays; a value of no member gives "" (no row has that id).
constexpr std::string_view SoundName(TypeSound id) {
    for (const auto& [value, name] : TYPE_SOUND_NAMES)
        if (value == id) return name;
    return "";
}

}  // namespace Vantor::GamePlay
