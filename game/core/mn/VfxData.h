#pragma once
// The effect table, data/vfx.json: one row per effect kind naming its template (a PanelTemplates name).
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/core/mn/TypeVfx.h"
#include "game/core/scripts/KeyValuePairExtension.h"

namespace Core::Vfx {

using VfxRow = Core::Extension::KeyValuePairExtension<TypeVfx, std::string>;

struct VfxData {
    std::vector<VfxRow> _vfxs;

    const std::vector<VfxRow>& GetVfxs() const { return _vfxs; }
    // The template name of the first row of the kind, or null when the table has none.
    const std::string* GetVfx(TypeVfx typeVfx) const;
};
VANTOR_JSON(VfxData, _vfxs)

// Every row needs a known kind and a template name.
void Validate(const VfxData& data, Engine::ValidationReport& report);

}  // namespace Core::Vfx
