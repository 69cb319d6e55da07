#include "engine/render/QualityLevel.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Low draws 0.75 of the area's side (56 % of its pixels); Medium draws it pixel for pixel; High adds four
// samples per pixel.
constexpr std::array<QualityPreset, 3> PRESETS{{
    {"Low", 0.75f, 0},
    {"Medium", 1.0f, 0},
    {"High", 1.0f, 4},
}};

int g_level = QualityLevel::DEFAULT;

}  // namespace

std::span<const QualityPreset> QualityLevel::Presets() {
    return PRESETS;
}

std::vector<std::string> QualityLevel::Names() {
    std::vector<std::string> names;
    for (const QualityPreset& preset : PRESETS) names.emplace_back(preset.Name);
    return names;
}

int QualityLevel::Nearest(int index) {
    return std::clamp(index, 0, Count() - 1);
}

const QualityPreset& QualityLevel::Preset(int index) {
    return PRESETS[static_cast<std::size_t>(Nearest(index))];
}

int QualityLevel::Get() {
    return g_level;
}

int QualityLevel::Set(int index) {
    const int level = Nearest(index);
    if (level != index)
        Log::Warning("Quality level {} does not exist; using the nearest, {} ({})", index, level,
                     Preset(level).Name);
    else
        Log::Info("Quality level {} ({})", level, Preset(level).Name);
    g_level = level;
    return level;
}

}  // namespace Engine
