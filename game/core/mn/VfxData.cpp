/*
 * Looks up effect templates by kind with a linear scan and checks a loaded table, reporting each
 * bad row by its index.
 */
#include "game/core/mn/VfxData.h"

namespace Core::Vfx {

const std::string* VfxData::GetVfx(TypeVfx typeVfx) const {
    for (const VfxRow& row : _vfxs)
        if (row.Key == typeVfx) return &row.Value;
    return nullptr;
}

void Validate(const VfxData& data, Engine::ValidationReport& report) {
    for (size_t i = 0; i < data._vfxs.size(); ++i) {
        const VfxRow& row = data._vfxs[i];
        std::string field = "_vfxs[" + std::to_string(i) + "]";
        int type = static_cast<int>(row.Key);
        // CleanStar is the highest kind, so a kind added after it must move this bound.
        if (type < 0 || type > static_cast<int>(TypeVfx::CleanStar))
            report.Error(field + ".Key", "{} is not an effect kind", type);
        if (row.Value.empty()) report.Error(field + ".Value", "is empty");
    }
}

}  // namespace Core::Vfx
