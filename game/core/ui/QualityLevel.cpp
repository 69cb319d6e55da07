/*
 * Keeps one level for the whole process, 0 until first set, storing the index as given.
 */
#include "game/core/ui/QualityLevel.h"

#include "engine/core/Log.h"

namespace Core::Setting {

namespace {
int g_level = 0;
}

int QualityLevel::Get() {
    return g_level;
}

void QualityLevel::Set(int index) {
    g_level = index;
    Engine::Log::Info("Quality level {}", index);
}

}  // namespace Core::Setting
