#pragma once
// Which overlay template (by PanelTemplates name) each loading kind shows; data/loading.json.
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/core/ui/TypeLoading.h"

namespace Core::Loading {

struct LoadingEntry {
    TypeLoading Type = TypeLoading::None;
    std::string Template;
};
VANTOR_JSON(LoadingEntry, Type, Template)

struct LoadingData {
    std::vector<LoadingEntry> TypeLoadings;

    // The template name for a kind, or null.
    const std::string* TemplateFor(TypeLoading type) const;
};
VANTOR_JSON(LoadingData, TypeLoadings)

// Every row needs a known kind and a template name.
void Validate(const LoadingData& data, Engine::ValidationReport& report);

}  // namespace Core::Loading
