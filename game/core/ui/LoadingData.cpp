/*
 * Looks up the first row of a loading kind, and reports rows with an unknown kind or no template.
 */
#include "game/core/ui/LoadingData.h"

#include <string>

namespace Core::Loading {

const std::string* LoadingData::TemplateFor(TypeLoading type) const {
    // Taken by reference because the returned pointer leads into the row; it holds until
    // TypeLoadings changes.
    for (auto& entry : TypeLoadings)
        if (entry.Type == type) return &entry.Template;
    return nullptr;
}

void Validate(const LoadingData& data, Engine::ValidationReport& report) {
    for (size_t i = 0; i < data.TypeLoadings.size(); ++i) {
        const LoadingEntry& row = data.TypeLoadings[i];
        std::string field = "TypeLoadings[" + std::to_string(i) + "]";
        // Compared as a number, so 0 to 17 pass while -1 or 18 is reported.
        int type = static_cast<int>(row.Type);
        if (type < 0 || type > static_cast<int>(TypeLoading::LoadingBattleResult))
            report.Error(field + ".Type", "{} is not a loading kind", type);
        if (row.Template.empty()) report.Error(field + ".Template", "is empty");
    }
}

}  // namespace Core::Loading
