#pragma once
// TutorialInfo: one tutorial step as its opener shows it: the step, the widget to spotlight, where the hand
// points (the spotlighted widget when none), whether the hand shows, the text and the guide's height.
#include <string>

#include "engine/core/Object.h"
#include "game/main/tutorial/PositionCharacter.h"
#include "game/main/tutorial/TypeTutorial.h"

namespace Engine {
class Node;
class RectTransform;
}  // namespace Engine

namespace Vantor::Tutorial {

struct TutorialInfo {
    Vantor::Tutorial::TypeTutorial TypeTutorial = Vantor::Tutorial::TypeTutorial::StartGame;
    Engine::Ref<Engine::RectTransform> HighLight;
    Engine::Ref<Engine::Node> TargetHand;
    bool HaveHand = false;
    std::string Description;
    Vantor::Tutorial::PositionCharacter PositionCharacter = Vantor::Tutorial::PositionCharacter::Top;
};

}  // namespace Vantor::Tutorial
