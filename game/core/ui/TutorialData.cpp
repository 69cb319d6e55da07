/*
 * Finds the first hint row of a kind by a linear search, and reports rows whose kind has no name.
 */
#include "game/core/ui/TutorialData.h"

namespace Core::Tutorial {

const TutorialInfo* TutorialData::GetTutorialInfo(TypeTutorial type) const {
    for (const TutorialInfo& info : _tutorialInfos)
        if (info.TypeTutorial == type) return &info;
    return nullptr;
}

// TutorialName decides which kinds are known, so a new kind needs its case there before its rows
// pass.
void Validate(const TutorialData& data, Engine::ValidationReport& report) {
    for (size_t i = 0; i < data._tutorialInfos.size(); ++i)
        if (TutorialName(data._tutorialInfos[i].TypeTutorial).empty())
            report.Error("_tutorialInfos[" + std::to_string(i) + "].TypeTutorial", "{} is not a hint kind",
                         static_cast<int>(data._tutorialInfos[i].TypeTutorial));
}

}  // namespace Core::Tutorial
