/*
 * Holds the per-layer tables and the lookups over them. The layer's number is the index into each
 * table, and lookups by layer check that number first, so a value that is no layer gives an empty
 * name and zero looks instead of a read outside the array.
 */
#include "platform/rig/RigLayer.h"

#include <cctype>

namespace Platform::Rig {

namespace {

// The order must follow the RigLayer enum, as must LOOK_COUNTS: Helmet is 12, so NAMES[12] has to
// be "helmet".
constexpr std::array<std::string_view, RIG_LAYER_COUNT> NAMES{
    "body",   "leggings", "boots", "armor",  "vest",   "belt",   "bracers", "gloves",
    "pauldrons", "backpack", "head", "hair", "helmet", "shield", "weapon",
};
// Matches the hero art: hair and weapon have four looks, every other layer three.
constexpr std::array<int, RIG_LAYER_COUNT> LOOK_COUNTS{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 4};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const std::array<RigLayer, RIG_LAYER_COUNT>& AllRigLayers() {
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid.
    static const std::array<RigLayer, RIG_LAYER_COUNT> layers = [] {
        std::array<RigLayer, RIG_LAYER_COUNT> all{};
        for (int i = 0; i < RIG_LAYER_COUNT; ++i) all[i] = static_cast<RigLayer>(i);
        return all;
    }();
    return layers;
}

std::string_view RigLayerName(RigLayer layer) {
    int index = static_cast<int>(layer);
    return index >= 0 && index < RIG_LAYER_COUNT ? NAMES[index] : std::string_view{};
}

std::optional<RigLayer> ParseRigLayer(std::string_view name) {
    for (int i = 0; i < RIG_LAYER_COUNT; ++i) {
        if (SameIgnoringCase(NAMES[i], name)) return static_cast<RigLayer>(i);
    }
    return std::nullopt;
}

int RigLookCount(RigLayer layer) {
    int index = static_cast<int>(layer);
    // A count of 0 makes a test such as look < RigLookCount(layer) refuse look 0 and up.
    return index >= 0 && index < RIG_LAYER_COUNT ? LOOK_COUNTS[index] : 0;
}

bool IsBodyLayer(RigLayer layer) {
    return layer == RigLayer::Body || layer == RigLayer::Head || layer == RigLayer::Hair;
}

}  // namespace Platform::Rig
