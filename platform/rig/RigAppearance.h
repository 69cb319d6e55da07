#pragma once
// RigAppearance: the look of a character rig, one look index per layer (-1: nothing worn in that slot), and
// its appearance text. The text is what the game stores and hands back unchanged; the rig's own export is
// canonical, so importing an exported text and exporting again gives the same text.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rig/RigLayer.h"

namespace Platform::Rig {

struct RigAppearance {
    static constexpr int EMPTY = -1;
    // Version written into the text; texts of another version are refused.
    static constexpr int VERSION = 1;

    // Indexed by RigLayer. Default: the first body, head and hair, a bow, nothing else worn.
    std::array<int, RIG_LAYER_COUNT> Looks = DefaultLooks();

    int Look(RigLayer layer) const { return Looks[static_cast<int>(layer)]; }
    // Sets a look; out of range values are logged and ignored. EMPTY clears an equipment slot; body, head and
    // hair cannot be emptied (logged and ignored).
    bool SetLook(RigLayer layer, int look);

    // Compact JSON: {"Version":1,"body":0,"head":0,"hair":0,"weapon":0}, layers in drawing order, empty
    // slots left out.
    std::string ToText() const;
    // Reads a text. Invalid JSON, another version or a value that is not an object gives nothing (logged);
    // an unknown layer name or a look out of range is logged and that entry skipped; a missing body, head or
    // hair takes look 0 and a missing equipment slot is empty.
    static std::optional<RigAppearance> FromText(std::string_view text);

    static std::array<int, RIG_LAYER_COUNT> DefaultLooks();
    bool operator==(const RigAppearance&) const = default;
};

}  // namespace Platform::Rig
