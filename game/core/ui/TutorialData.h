#pragma once
// The hint cards' texts and pictures, data/tutorials.json: one row per hint kind.
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/core/ui/TypeTutorial.h"

namespace Core::Tutorial {

// One hint: its kind, its text and its picture (a UI sprite name).
struct TutorialInfo {
    Core::Tutorial::TypeTutorial TypeTutorial = Core::Tutorial::TypeTutorial::MoveMobile;
    std::string Content;
    std::string Sprite;
};
VANTOR_JSON(TutorialInfo, TypeTutorial, Content, Sprite)

struct TutorialData {
    std::vector<TutorialInfo> _tutorialInfos;

    const std::vector<TutorialInfo>& GetTutorialInfos() const { return _tutorialInfos; }
    // The first row of the kind, or null.
    const TutorialInfo* GetTutorialInfo(TypeTutorial type) const;
};
VANTOR_JSON(TutorialData, _tutorialInfos)

// Every row needs a known kind.
void Validate(const TutorialData& data, Engine::ValidationReport& report);

}  // namespace Core::Tutorial
