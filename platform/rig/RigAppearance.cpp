/*
 * Checks character looks and turns them into JSON text and back. A single set tests the layer and
 * the look before it writes to the array. Reading starts from a plain body with empty slots and
 * lays each good entry over it, so a bad entry costs only itself, while broken JSON or another
 * version refuses the whole text. Writing can leave empty slots out because the reader takes a
 * missing slot as empty.
 */
#include "platform/rig/RigAppearance.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Platform::Rig {

namespace {

constexpr const char* WHAT = "Character appearance";

bool InRange(RigLayer layer, int look) {
    // EMPTY is -1, so it is decided before the range test, which would refuse it for equipment
    // slots too.
    if (look == RigAppearance::EMPTY) return !IsBodyLayer(layer);
    return look >= 0 && look < RigLookCount(layer);
}

}  // namespace

std::array<int, RIG_LAYER_COUNT> RigAppearance::DefaultLooks() {
    std::array<int, RIG_LAYER_COUNT> looks{};
    looks.fill(EMPTY);
    looks[static_cast<int>(RigLayer::Body)] = 0;
    looks[static_cast<int>(RigLayer::Head)] = 0;
    looks[static_cast<int>(RigLayer::Hair)] = 0;
    looks[static_cast<int>(RigLayer::Weapon)] = 0;  // the hero's bow
    return looks;
}

bool RigAppearance::SetLook(RigLayer layer, int look) {
    // This must come before InRange, which accepts EMPTY for a value that is no layer: 15 with
    // EMPTY would pass and write past the end of Looks.
    if (RigLayerName(layer).empty()) {
        Engine::Log::Error("{}: layer {} does not exist", WHAT, static_cast<int>(layer));
        return false;
    }
    if (!InRange(layer, look)) {
        Engine::Log::Error("{}: look {} is not one of layer {}", WHAT, look, RigLayerName(layer));
        return false;
    }
    Looks[static_cast<int>(layer)] = look;
    return true;
}

std::string RigAppearance::ToText() const {
    Engine::Json::Value value = Engine::Json::Value::object();
    value["Version"] = VERSION;
    for (RigLayer layer : AllRigLayers()) {
        int look = Look(layer);
        if (look != EMPTY) value[std::string(RigLayerName(layer))] = look;
    }
    return Engine::Json::Dump(value);
}

std::optional<RigAppearance> RigAppearance::FromText(std::string_view text) {
    auto value = Engine::Json::Parse(text, WHAT);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        Engine::Log::Error("{}: not a JSON object", WHAT);
        return std::nullopt;
    }
    auto version = value->find("Version");
    // The missing case is tested first because the end iterator must not be read. A version
    // written as 1.0 is refused too, since it is not a JSON integer.
    if (version == value->end() || !version->is_number_integer() || version->get<int64_t>() != VERSION) {
        Engine::Log::Error("{}: version {} is not {}", WHAT, version == value->end() ? "missing" : version->dump(),
                           VERSION);
        return std::nullopt;
    }
    RigAppearance appearance;
    // Starts from empty rather than DefaultLooks, or a text without a weapon would come back
    // holding the default bow.
    appearance.Looks.fill(EMPTY);
    for (RigLayer layer : AllRigLayers()) {
        if (IsBodyLayer(layer)) appearance.Looks[static_cast<int>(layer)] = 0;
    }
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (it.key() == "Version") continue;
        auto layer = ParseRigLayer(it.key());
        // Parsing ignores letter case but the text format does not: "Helmet" finds the layer and
        // is still skipped.
        if (!layer || RigLayerName(*layer) != it.key()) {
            Engine::Log::Warning("{}: unknown layer \"{}\" skipped", WHAT, it.key());
            continue;
        }
        // The range is tested in 64 bits before narrowing, as 4294967296 would turn into 0 as an
        // int and pass. A value that is not an integer becomes INT64_MIN and fails the same test.
        int64_t look = it->is_number_integer() ? it->get<int64_t>() : INT64_MIN;
        if (look < 0 || look >= RigLookCount(*layer)) {
            Engine::Log::Warning("{}: look {} of layer {} skipped", WHAT, it->dump(), it.key());
            continue;
        }
        appearance.Looks[static_cast<int>(*layer)] = static_cast<int>(look);
    }
    return appearance;
}

}  // namespace Platform::Rig
