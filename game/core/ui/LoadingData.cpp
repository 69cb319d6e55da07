#include "game/core/ui/LoadingData.h"

namespace Core::Loading {

const std::string* LoadingData::TemplateFor(TypeLoading type) const {
    for (auto& entry : TypeLoadings)
        if (entry.Type == type) return &entry.Template;
    return nullptr;
}

}  // namespace Core::Loading
