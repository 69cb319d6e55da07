#pragma once
// The engine's graphics quality level: one of a fixed list of levels, from the cheapest frame to the finest.
// The app hands the level to its renderer before every frame, so a change shows from the next frame on.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How the renderer draws at one quality level.
struct QualityPreset {
    std::string_view Name;  // what the settings show
    // The side of the renderer's own target against the game's area (0..1]. Below 1 the frame is drawn
    // smaller and stretched to the window with linear filtering: fewer pixels to fill, a softer picture.
    float RenderScale;
    // Samples per pixel of the target (0: none); multisampling smooths the edges of quads.
    int Samples;
};

class QualityLevel {
public:
    static constexpr int LOW = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int HIGH = 2;
    // The level of a game that has not chosen one.
    static constexpr int DEFAULT = LOW;

    static std::span<const QualityPreset> Presets();
    static int Count() { return static_cast<int>(Presets().size()); }
    // The levels' names in level order (the options of a quality drop-down).
    static std::vector<std::string> Names();
    // The level of `index`, or of the nearest level when there is none of that index.
    static const QualityPreset& Preset(int index);
    static int Nearest(int index);

    static int Get();
    // Sets the level. An index outside the list takes the nearest level, with a log line; returns the
    // level set.
    static int Set(int index);
};

}  // namespace Engine
