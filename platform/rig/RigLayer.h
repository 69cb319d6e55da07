#pragma once
// RigLayer: one drawn layer of the character rig, in drawing order (back to front). Body, head and hair are
// the character's own look; the others are equipment slots named after the visible item types.
#include <array>
#include <optional>
#include <string_view>

namespace Platform::Rig {

enum class RigLayer {
    Body = 0,
    Leggings,
    Boots,
    Armor,
    Vest,
    Belt,
    Bracers,
    Gloves,
    Pauldrons,
    Backpack,
    Head,
    Hair,
    Helmet,
    Shield,
    Weapon,
};

inline constexpr int RIG_LAYER_COUNT = 15;

// Every layer in drawing order.
const std::array<RigLayer, RIG_LAYER_COUNT>& AllRigLayers();
// The lower-case name used in atlas cells and in the appearance text ("helmet").
std::string_view RigLayerName(RigLayer layer);
// The layer of a name in any letter case: a cell name ("helmet") or an item type name ("Helmet").
std::optional<RigLayer> ParseRigLayer(std::string_view name);
// How many looks the hero art has for the layer (looks are 0 .. count - 1).
int RigLookCount(RigLayer layer);
// Body, head and hair: always drawn, never empty.
bool IsBodyLayer(RigLayer layer);

}  // namespace Platform::Rig
