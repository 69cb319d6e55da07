#pragma once
// The graphics quality level the settings choose. The renderer has one quality only for now, so the level
// is kept and logged and nothing else changes.
namespace Core::Setting {

class QualityLevel {
public:
    static int Get();
    static void Set(int index);
};

}  // namespace Core::Setting
